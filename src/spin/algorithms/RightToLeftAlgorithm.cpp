/*
 * Walks a win line backwards and keeps the unbroken run at its right end, provided the run holds a
 * real match.
 */
#include "spin/algorithms/RightToLeftAlgorithm.h"

#include "spin/algorithms/TileMatch.h"

RightToLeftAlgorithm::RightToLeftAlgorithm() = default;

RightToLeftAlgorithm::~RightToLeftAlgorithm() = default;

const std::vector<TilePosition>& RightToLeftAlgorithm::getMatchedTilePositions(const SlotTile* tile, const SlotGrid& grid,
                                                                               const Winline& winline, bool isGroupMatch) {
    m_matchedTilePositions.clear();
    bool realMatch = false;
    // The decrement sits in the condition because reel is unsigned: a line of 5 runs from 4 down
    // to 0, and an empty line never enters the body.
    for (size_t reel = winline.size(); reel-- > 0;) {
        const SlotTile* gridTile = tile_match::lineTile(grid, reel, winline[reel]);
        if (tile_match::isMatch(gridTile, tile, isGroupMatch)) {
            realMatch = true;
        } else if (!tile_match::maySubstitute(gridTile, tile)) {
            break;
        }
        m_matchedTilePositions.emplace_back(static_cast<int>(reel), winline[reel]);
    }
    // A run made up of substituting wilds alone does not count, so its places are dropped.
    if (!realMatch) {
        m_matchedTilePositions.clear();
    }
    return m_matchedTilePositions;
}

const std::vector<TilePosition>& RightToLeftAlgorithm::getRiggableTilePositions(const IRiggableTilePositionProvider&,
                                                                                int) {
    return m_riggableTilePositions;
}
