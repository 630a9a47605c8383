/*
 * Builds a multiplier mark under its fixed type tag and clones it with value and flag unchanged.
 */
#include "spin/tiles/MultiplierTileProperty.h"

MultiplierTileProperty::MultiplierTileProperty(int value, bool involvedInWin)
    : TileProperty(kType), m_value(value), m_involvedInWin(involvedInWin) {}

std::shared_ptr<TileProperty> MultiplierTileProperty::clone() const {
    return std::make_shared<MultiplierTileProperty>(*this);
}
