#pragma once

#include "spin/tiles/TileProperty.h"

// A tile that rigging put in place.
class BlankTileProperty final : public TileProperty {
public:
    static constexpr Type kType = Type::Blank;

    BlankTileProperty();

    std::shared_ptr<TileProperty> clone() const override;
};
