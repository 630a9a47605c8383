/*
 * Collects the places of a win line that hold a match or a substituting wild, wherever they stand
 * on it. The list is built in one pass and judged at the end.
 */
#include "spin/algorithms/NonConsecutiveAlgorithm.h"

#include "spin/algorithms/TileMatch.h"

NonConsecutiveAlgorithm::NonConsecutiveAlgorithm() = default;

NonConsecutiveAlgorithm::~NonConsecutiveAlgorithm() = default;

const std::vector<TilePosition>& NonConsecutiveAlgorithm::getMatchedTilePositions(const SlotTile* tile,
                                                                                  const SlotGrid& grid,
                                                                                  const Winline& winline,
                                                                                  bool isGroupMatch) {
    m_matchedTilePositions.clear();
    bool realMatch = false;
    for (size_t reel = 0; reel < winline.size(); ++reel) {
        const SlotTile* gridTile = tile_match::lineTile(grid, reel, winline[reel]);
        const bool match = tile_match::isMatch(gridTile, tile, isGroupMatch);
        realMatch = realMatch || match;
        // A miss is passed over and does not end the walk: match, miss, wild, match gives reels 0,
        // 2 and 3.
        if (match || tile_match::maySubstitute(gridTile, tile)) {
            m_matchedTilePositions.emplace_back(static_cast<int>(reel), winline[reel]);
        }
    }
    // Wilds are listed before it is known whether a match follows, so a line with wilds but no
    // match has to be emptied here.
    if (!realMatch) {
        m_matchedTilePositions.clear();
    }
    return m_matchedTilePositions;
}

const std::vector<TilePosition>& NonConsecutiveAlgorithm::getRiggableTilePositions(const IRiggableTilePositionProvider&,
                                                                                   int) {
    return m_riggableTilePositions;
}
