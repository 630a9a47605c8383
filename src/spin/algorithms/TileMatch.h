#pragma once

#include "level/data/SlotTile.h"
#include "level/data/Winlines.h"
#include "spin/grid/SlotGrid.h"

namespace tile_match {

// Whether a grid tile is the rule's tile: the same entry of the tile set, or, in group mode,
// a tile of the same win group (both point to one shared group rule). A tile without a group
// never group-matches, not even itself.
inline bool isMatch(const SlotTile* gridTile, const SlotTile* tile, bool isGroupMatch) {
    if (gridTile == nullptr) {
        return false;
    }
    if (!isGroupMatch) {
        return gridTile == tile;
    }
    return gridTile->groupWinrule != nullptr && gridTile->groupWinrule == tile->groupWinrule;
}

// Whether a grid tile that does not match may stand in for the tile on a win line.
inline bool maySubstitute(const SlotTile* gridTile, const SlotTile* tile) {
    return gridTile != nullptr && gridTile->extraFlags.isWild && !tile->extraFlags.notSubstituteWild;
}

// The tile at a place of a win line. A place on the grid is read directly; one off the grid goes
// through SlotGrid::getSlotTile, which stops there with its own message. Checking each place as
// it is visited reads the same places, in the same order, as checking the whole line first.
inline const SlotTile* lineTile(const SlotGrid& grid, size_t reel, int row) {
    if (reel < static_cast<size_t>(grid.getReelsCount()) && row >= 0) {
        const std::vector<const SlotTile*>& tiles = grid.getReelTiles(static_cast<int>(reel));
        if (static_cast<size_t>(row) < tiles.size()) {
            return tiles[static_cast<size_t>(row)];
        }
    }
    return grid.getSlotTile(TilePosition(static_cast<int>(reel), row));
}

}  // namespace tile_match
