#pragma once

#include "level/SlotTile.h"
#include "level/Winlines.h"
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

// Whether every place of the win line lies on the grid, so that the line can be read without
// checking each place. A line that does not is read through SlotGrid::getSlotTile, which stops
// at the first place off the grid with its own message.
inline bool isLineOnGrid(const SlotGrid& grid, const Winline& winline) {
    if (static_cast<int>(winline.size()) > grid.getReelsCount()) {
        return false;
    }
    for (size_t reel = 0; reel < winline.size(); ++reel) {
        const int row = winline[reel];
        if (row < 0 || row >= static_cast<int>(grid.getReelTiles(static_cast<int>(reel)).size())) {
            return false;
        }
    }
    return true;
}

// The tile at a place of a win line; the place is checked unless the whole line is known to be
// on the grid.
inline const SlotTile* lineTile(const SlotGrid& grid, bool lineOnGrid, size_t reel, int row) {
    if (lineOnGrid) {
        return grid.getReelTiles(static_cast<int>(reel))[static_cast<size_t>(row)];
    }
    return grid.getSlotTile(TilePosition(static_cast<int>(reel), row));
}

}  // namespace tile_match
