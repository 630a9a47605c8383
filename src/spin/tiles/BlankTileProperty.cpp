/*
 * Tags a tile as blank and copies that tag polymorphically.
 */
#include "spin/tiles/BlankTileProperty.h"

BlankTileProperty::BlankTileProperty() : TileProperty(kType) {}

std::shared_ptr<TileProperty> BlankTileProperty::clone() const { return std::make_shared<BlankTileProperty>(*this); }
