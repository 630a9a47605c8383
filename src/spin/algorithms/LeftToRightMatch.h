#pragma once

#include <cstddef>

#include "spin/algorithms/TileMatch.h"

namespace tile_match {

// How many places of the win line, from reel 0 rightwards, the tile takes: matching tiles and
// substituting wilds up to the first place that is neither; 0 without a real match. The
// left-to-right algorithm lists exactly the first that many places of the line.
inline size_t countLeftToRight(const SlotTile* tile, const SlotGrid& grid, const Winline& winline, bool isGroupMatch) {
    bool realMatch = false;
    size_t reel = 0;
    for (; reel < winline.size(); ++reel) {
        const SlotTile* gridTile = lineTile(grid, reel, winline[reel]);
        if (isMatch(gridTile, tile, isGroupMatch)) {
            realMatch = true;
        } else if (!maySubstitute(gridTile, tile)) {
            break;
        }
    }
    return realMatch ? reel : 0;
}

// countLeftToRight for a tile matched by itself (not by its win group), read with the reel
// count and the tile's wild rule looked up once.
inline size_t countLeftToRightOwnTile(const SlotTile* tile, const SlotGrid& grid, const Winline& winline) {
    const size_t reels = static_cast<size_t>(grid.getReelsCount());
    const bool takesWilds = !tile->extraFlags.notSubstituteWild;
    bool realMatch = false;
    size_t reel = 0;
    for (; reel < winline.size(); ++reel) {
        const int row = winline[reel];
        const SlotTile* gridTile = nullptr;
        if (reel < reels && row >= 0 && static_cast<size_t>(row) < grid.getReelTiles(static_cast<int>(reel)).size()) {
            gridTile = grid.getReelTiles(static_cast<int>(reel))[static_cast<size_t>(row)];
        } else {
            gridTile = grid.getSlotTile(TilePosition(static_cast<int>(reel), row));
        }
        if (gridTile == tile) {
            realMatch = true;
        } else if (gridTile == nullptr || !gridTile->extraFlags.isWild || !takesWilds) {
            break;
        }
    }
    return realMatch ? reel : 0;
}

}  // namespace tile_match
