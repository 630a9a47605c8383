/*
 * Records the tile a transform displaced as a non-owning pointer, so the SlotTile must outlive the
 * mark and its clones.
 */
#include "spin/tiles/ReplacedByTransformProperty.h"

#include "engine/base/Assert.h"
#include "level/data/SlotTile.h"

ReplacedByTransformProperty::ReplacedByTransformProperty(const SlotTile* replacedSlotTile)
    : TileProperty(kType), m_replacedSlotTile(replacedSlotTile) {
    // Comes first because the next check reads through the pointer.
    GAME_ASSERT(m_replacedSlotTile != nullptr, "Invalid replaced slot tile");
    GAME_ASSERT(m_replacedSlotTile->isEligibleToTransform(), "m_replacedSlotTile->isEligibleToTransform()");
}

std::shared_ptr<TileProperty> ReplacedByTransformProperty::clone() const {
    return std::make_shared<ReplacedByTransformProperty>(*this);
}
