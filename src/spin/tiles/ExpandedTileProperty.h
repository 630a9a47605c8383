#pragma once

#include "spin/tiles/TileProperty.h"

struct SlotTile;

// A place that an expanding tile grew over after a win; names the tile that expanded.
class ExpandedTileProperty final : public TileProperty {
public:
    static constexpr Type kType = Type::Expanded;

    explicit ExpandedTileProperty(const SlotTile* expandingSlotTile);

    std::shared_ptr<TileProperty> clone() const override;

    const SlotTile* getExpandingSlotTile() const { return m_expandingSlotTile; }

private:
    const SlotTile* m_expandingSlotTile;
};
