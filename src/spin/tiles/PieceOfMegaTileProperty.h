#pragma once

#include <memory>

#include "spin/tiles/TileProperty.h"

class MegaTileProperty;

// On every place a mega tile covers, the origin included: the origin's MegaTileProperty, shared,
// so all pieces of one mega tile are recognisably the same tile.
class PieceOfMegaTileProperty final : public TileProperty {
public:
    static constexpr Type kType = Type::PieceOfMega;

    explicit PieceOfMegaTileProperty(std::shared_ptr<MegaTileProperty> megaOriginMegaTile);

    std::shared_ptr<TileProperty> clone() const override;

    const std::shared_ptr<MegaTileProperty>& getMegaOriginMegaTile() const { return m_megaOriginMegaTile; }

private:
    std::shared_ptr<MegaTileProperty> m_megaOriginMegaTile;
};
