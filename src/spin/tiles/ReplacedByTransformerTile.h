#pragma once

#include "spin/TilePosition.h"
#include "spin/tiles/TileProperty.h"

struct SlotTile;

// A place that a transformer tile turned into another tile: the tile that stood there and the
// slot grid position of the transformer that caused it.
class ReplacedByTransformerTile final : public TileProperty {
public:
    static constexpr Type kType = Type::ReplacedByTransformerTile;

    ReplacedByTransformerTile(const SlotTile* replacedSlotTile, const TilePosition& transformerPosition);

    std::shared_ptr<TileProperty> clone() const override;

    const SlotTile* getReplacedSlotTile() const { return m_replacedSlotTile; }
    const TilePosition& getTransformerPosition() const { return m_transformerPosition; }

private:
    const SlotTile* m_replacedSlotTile;
    TilePosition m_transformerPosition;
};
