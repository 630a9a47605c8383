/*
 * Ties a sticky tile to the item that shows it and asserts that the two match.
 */
#include "gamescene/StickyTileAndSpinItemPair.h"

#include <utility>

#include "engine/base/Assert.h"
#include "gamescene/SpinItem.h"
#include "level/data/SlotTile.h"
#include "spin/sticky/StickySlotTile.h"

StickyTileAndSpinItemPair::StickyTileAndSpinItemPair(std::shared_ptr<StickySlotTile> stickySlotTile,
                                                     SpinItem* spinItem)
    : m_stickySlotTile(std::move(stickySlotTile)), m_spinItem(spinItem) {
    // Reads the members, as the shared pointer parameter was moved from. The tests run left to
    // right, so a null tile ends the chain before it is dereferenced.
    GAME_ASSERT(m_stickySlotTile != nullptr && m_stickySlotTile->getSlotTile() != nullptr &&
                    m_stickySlotTile->getSlotTile()->extraFlags.stickyExtraFlag != nullptr,
                "Tile should have sticky extra flag");
    GAME_ASSERT(m_spinItem != nullptr && m_spinItem->getTile() == m_stickySlotTile->getSlotTile(),
                "Tiles should be the same");
}
