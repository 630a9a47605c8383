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

}  // namespace tile_match
