/*
 * Ties one covered place to the shared mark of its mega tile's origin.
 */
#include "spin/tiles/PieceOfMegaTileProperty.h"

#include "engine/base/Assert.h"
#include "spin/tiles/MegaTileProperty.h"

PieceOfMegaTileProperty::PieceOfMegaTileProperty(std::shared_ptr<MegaTileProperty> megaOriginMegaTile)
    : TileProperty(kType), m_megaOriginMegaTile(std::move(megaOriginMegaTile)) {
    // Tests the member, because the parameter has been moved from and is already null here.
    GAME_ASSERT(m_megaOriginMegaTile != nullptr, "m_megaOriginMegaTile != nullptr");
}

std::shared_ptr<TileProperty> PieceOfMegaTileProperty::clone() const {
    return std::make_shared<PieceOfMegaTileProperty>(*this);
}
