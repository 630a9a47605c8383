/*
 * Stores one expansion, taking over the row list by move and insisting on a tile.
 */
#include "spin/grid/ExpandedTile.h"

#include "engine/base/Assert.h"

ExpandedTile::ExpandedTile(const SlotTile* tile, const TilePosition& position, bool isSingle, std::vector<int> rows)
    : m_tile(tile), m_position(position), m_isSingle(isSingle), m_rows(std::move(rows)) {
    GAME_ASSERT(m_tile != nullptr, "m_tile != nullptr");
}
