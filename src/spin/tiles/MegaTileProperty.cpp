/*
 * Holds a mega tile's width, at least one reel.
 */
#include "spin/tiles/MegaTileProperty.h"

#include "engine/base/Assert.h"

MegaTileProperty::MegaTileProperty(int reelCount) : TileProperty(kType), m_reelCount(reelCount) {
    GAME_ASSERT(m_reelCount > 0, "m_reelCount > 0");
}

// The copy has its own address, so the duplication detector takes it for another mega tile.
std::shared_ptr<TileProperty> MegaTileProperty::clone() const { return std::make_shared<MegaTileProperty>(*this); }
