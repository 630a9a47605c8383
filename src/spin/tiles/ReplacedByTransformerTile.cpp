/*
 * Records the displaced tile as a non-owning pointer and the transformer's position by value; a
 * clone refers to the same SlotTile.
 */
#include "spin/tiles/ReplacedByTransformerTile.h"

ReplacedByTransformerTile::ReplacedByTransformerTile(const SlotTile* replacedSlotTile,
                                                     const TilePosition& transformerPosition)
    : TileProperty(kType), m_replacedSlotTile(replacedSlotTile), m_transformerPosition(transformerPosition) {}

std::shared_ptr<TileProperty> ReplacedByTransformerTile::clone() const {
    return std::make_shared<ReplacedByTransformerTile>(*this);
}
