#pragma once

#include "level/data/SlotTile.h"
#include "spin/grid/SlotGrid.h"

// The first tile with the id met on the grid, reel by reel, top to bottom; rubies never
// trigger, so they are passed over. A mode has a handful of triggers, so asking the grid once
// per trigger is cheaper than gathering its distinct tiles first. Null when the id is not on
// the grid.
inline const SlotTile* findTileOnGrid(const SlotGrid& grid, int tileId) {
    const int reels = grid.getReelsCount();
    for (int reel = 0; reel < reels; ++reel) {
        for (const SlotTile* tile : grid.getReelTiles(reel)) {
            if (tile != nullptr && tile->id == tileId && !tile->extraFlags.rubyExtraFlag) {
                return tile;
            }
        }
    }
    return nullptr;
}
