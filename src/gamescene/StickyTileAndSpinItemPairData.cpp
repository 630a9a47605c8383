/*
 * Keeps the list of sticky tiles with their items and answers lookups by tile or by grid position.
 * Tiles are matched by pointer, so two tiles with equal contents are separate entries. Positions
 * are compared with the tile's place at the time of the call, so answers follow a tile that moves.
 */
#include "gamescene/StickyTileAndSpinItemPairData.h"

#include <algorithm>
#include <utility>

#include "engine/base/Assert.h"
#include "spin/sticky/StickySlotTile.h"

bool StickyTileAndSpinItemPairData::isStickySlotTileFound(const std::shared_ptr<StickySlotTile>& stickySlotTile) const {
    return std::any_of(m_pairs.begin(), m_pairs.end(), [&](const StickyTileAndSpinItemPair& pair) {
        return pair.m_stickySlotTile == stickySlotTile;
    });
}

void StickyTileAndSpinItemPairData::setStickyTileAndSpinItem(std::shared_ptr<StickySlotTile> stickySlotTile,
                                                             SpinItem* spinItem) {
    // No duplicate check happens here; ask isStickySlotTileFound first.
    m_pairs.emplace_back(std::move(stickySlotTile), spinItem);
}

void StickyTileAndSpinItemPairData::removeStickySlotTile(const std::shared_ptr<StickySlotTile>& stickySlotTile) {
    // Erasing shifts the pairs behind, so a pointer from findPairByTilePosition must not be kept
    // across this call.
    std::erase_if(m_pairs, [&](const StickyTileAndSpinItemPair& pair) { return pair.m_stickySlotTile == stickySlotTile; });
}

void StickyTileAndSpinItemPairData::iterateWith(const PairCallback& callback) const {
    GAME_ASSERT(callback != nullptr, "callback != nullptr");
    for (const StickyTileAndSpinItemPair& pair : m_pairs) {
        // The callback must not add or remove pairs, which would invalidate this loop.
        callback(pair);
    }
}

bool StickyTileAndSpinItemPairData::isPositionCoveredByStuckSpinItem(const TilePosition& position) const {
    return std::any_of(m_pairs.begin(), m_pairs.end(), [&](const StickyTileAndSpinItemPair& pair) {
        return pair.m_stickySlotTile->isPositionCovered(position);
    });
}

const StickyTileAndSpinItemPair* StickyTileAndSpinItemPairData::findPairByTilePosition(
    const TilePosition& position) const {
    for (const StickyTileAndSpinItemPair& pair : m_pairs) {
        const StickySlotTile& tile = *pair.m_stickySlotTile;
        const int top = tile.getPosition().row;
        // A tile with top row 2 and height 3 covers rows 2, 3 and 4; row 5 is outside.
        if (tile.getPosition().reel == position.reel && position.row >= top && position.row < top + tile.getHeight()) {
            return &pair;
        }
    }
    return nullptr;
}

bool StickyTileAndSpinItemPairData::isPairFoundByTilePosition(const TilePosition& position) const {
    return findPairByTilePosition(position) != nullptr;
}
