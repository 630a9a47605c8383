#pragma once

#include "spin/algorithms/IWinlineAlgorithm.h"

// Named by level files, but has no matching of its own: evaluating a rule that uses it stops
// the program, so a level must not select it for a tile or trigger that is evaluated.
class AllDirectionsAlgorithm : public IWinlineAlgorithm {
public:
    AllDirectionsAlgorithm();
    ~AllDirectionsAlgorithm() override;

    // Fails "All directions algorithm is not implemented".
    const std::vector<TilePosition>& getMatchedTilePositions(const SlotTile* tile, const SlotGrid& grid,
                                                             const Winline& winline, bool isGroupMatch) override;
    // Always empty.
    const std::vector<TilePosition>& getRiggableTilePositions(const IRiggableTilePositionProvider& provider,
                                                              int tileCount) override;

private:
    std::vector<TilePosition> m_matchedTilePositions;
    std::vector<TilePosition> m_riggableTilePositions;
};
