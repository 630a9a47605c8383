/*
 * Records the slot tile that expanded, which must not be null, and copies the property.
 */
#include "spin/tiles/ExpandedTileProperty.h"

#include "engine/base/Assert.h"

ExpandedTileProperty::ExpandedTileProperty(const SlotTile* expandingSlotTile)
    : TileProperty(kType), m_expandingSlotTile(expandingSlotTile) {
    GAME_ASSERT(m_expandingSlotTile != nullptr, "Invalid expanding slot tile");
}

std::shared_ptr<TileProperty> ExpandedTileProperty::clone() const {
    // The copy points to the same slot tile.
    return std::make_shared<ExpandedTileProperty>(*this);
}
