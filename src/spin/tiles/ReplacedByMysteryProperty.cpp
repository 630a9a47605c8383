/*
 * Keeps the mystery tile by value, though its copies still share that tile's own mark objects.
 */
#include "spin/tiles/ReplacedByMysteryProperty.h"

ReplacedByMysteryProperty::ReplacedByMysteryProperty(const SimulationTile& mysteryTile)
    : TileProperty(kType), m_mysteryTile(mysteryTile) {}

std::shared_ptr<TileProperty> ReplacedByMysteryProperty::clone() const {
    return std::make_shared<ReplacedByMysteryProperty>(*this);
}
