#pragma once

#include "spin/algorithms/IRiggingAlgorithm.h"

class SlotGrid;
struct SlotTile;

// Counts matching tiles over the whole grid, ignoring win lines; wilds never substitute. Rigs
// by scattering the tiles over randomly drawn riggable positions.
class ScatterAlgorithm : public IRiggingAlgorithm {
public:
    ScatterAlgorithm();
    ~ScatterAlgorithm() override;

    // Every matching position, reel by reel and top to bottom within a reel (reels may differ
    // in height).
    const std::vector<TilePosition>& getMatchedTilePositions(const SlotTile* tile, const SlotGrid& grid,
                                                             bool isGroupMatch);
    // tileCount distinct riggable positions, each drawn with
    // RandomNumberGenerator::getRandomNumber(0, remaining) in the set's order; none (and no
    // draw) when fewer positions are riggable.
    const std::vector<TilePosition>& getRiggableTilePositions(const IRiggableTilePositionProvider& provider,
                                                              int tileCount) override;

private:
    std::vector<TilePosition> m_matchedTilePositions;
    std::vector<TilePosition> m_riggableTilePositions;
};
