#include "spin/algorithms/NonConsecutiveAlgorithm.h"

#include "spin/algorithms/TileMatch.h"
#include "spin/grid/SlotGrid.h"

NonConsecutiveAlgorithm::NonConsecutiveAlgorithm() = default;

NonConsecutiveAlgorithm::~NonConsecutiveAlgorithm() = default;

const std::vector<TilePosition>& NonConsecutiveAlgorithm::getMatchedTilePositions(const SlotTile* tile,
                                                                                  const SlotGrid& grid,
                                                                                  const Winline& winline,
                                                                                  bool isGroupMatch) {
    m_matchedTilePositions.clear();
    bool realMatch = false;
    for (size_t reel = 0; reel < winline.size(); ++reel) {
        const TilePosition position(static_cast<int>(reel), winline[reel]);
        const SlotTile* gridTile = grid.getSlotTile(position);
        if (tile_match::isMatch(gridTile, tile, isGroupMatch)) {
            realMatch = true;
            m_matchedTilePositions.push_back(position);
        } else if (tile_match::maySubstitute(gridTile, tile)) {
            m_matchedTilePositions.push_back(position);
        }
    }
    if (!realMatch) {
        m_matchedTilePositions.clear();
    }
    return m_matchedTilePositions;
}

const std::vector<TilePosition>& NonConsecutiveAlgorithm::getRiggableTilePositions(const IRiggableTilePositionProvider&,
                                                                                   int) {
    return m_riggableTilePositions;
}
