#pragma once

#include "spin/algorithms/IRiggingAlgorithm.h"

class SlotGrid;
struct SlotTile;

// Tests whether the tile itself stands at one exact grid position: no group match, no wild
// substitution. Does not rig.
class PreciseAlgorithm : public IRiggingAlgorithm {
public:
    PreciseAlgorithm();
    ~PreciseAlgorithm() override;

    bool isMatchFound(const SlotTile* tile, const SlotGrid& grid, int reel, int row) const;
    // Always empty.
    const std::vector<TilePosition>& getRiggableTilePositions(const IRiggableTilePositionProvider& provider,
                                                              int tileCount) override;

private:
    std::vector<TilePosition> m_riggableTilePositions;
};
