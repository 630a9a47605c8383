#pragma once

#include "spin/tiles/TileProperty.h"

struct SlotTile;

// A place that a game mode's transform turned into another tile; keeps the tile that stood
// there, which must be one that may transform.
class ReplacedByTransformProperty final : public TileProperty {
public:
    static constexpr Type kType = Type::ReplacedByTransformProperty;

    explicit ReplacedByTransformProperty(const SlotTile* replacedSlotTile);

    std::shared_ptr<TileProperty> clone() const override;

    const SlotTile* getReplacedSlotTile() const { return m_replacedSlotTile; }

private:
    const SlotTile* m_replacedSlotTile;
};
