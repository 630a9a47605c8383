#pragma once

#include <set>

#include "spin/algorithms/IWinlineAlgorithm.h"

// Matches from reel 0 rightwards and stops at the first tile that neither matches nor
// substitutes. It is the one win-line algorithm that rigs: it puts the tiles on the first
// tileCount reels of a randomly chosen win line whose positions are all riggable.
//
// The choice of win line shuffles a copy of the lines with a generator of its own, seeded
// afresh for every call and independent of the spin engine's random sources, so rigging never
// shifts the draws of an outcome. Each seed is a device seed
// (RandomNumberGenerator::getDeviceSeed): the system's random device, or the seed source a test
// or a seeded simulation installs, which makes the shuffles reproducible.
//
// Final: win rules evaluate lines of this algorithm through the same walk without the virtual
// call and the position list (tile_match::countLeftToRight).
class LeftToRightAlgorithm final : public IWinlineAlgorithm {
public:
    LeftToRightAlgorithm();
    ~LeftToRightAlgorithm() override;

    const std::vector<TilePosition>& getMatchedTilePositions(const SlotTile* tile, const SlotGrid& grid,
                                                             const Winline& winline, bool isGroupMatch) override;
    const std::vector<TilePosition>& getRiggableTilePositions(const IRiggableTilePositionProvider& provider,
                                                              int tileCount) override;

    // Forward Fisher-Yates over the copied win lines with a freshly seeded generator.
    void shuffleWinLines();
    // The first tileCount positions of the win line, when all of them are riggable.
    void identifyRiggableTilePositionsFromWinLine(const Winline& winline, int tileCount);

private:
    std::vector<TilePosition> m_matchedTilePositions;
    std::vector<TilePosition> m_riggableTilePositions;
    Winlines m_winlines;
    std::set<TilePosition> m_riggableTilePositionSet;
};
