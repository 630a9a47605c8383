#pragma once

#include "engine/base/Assert.h"

// A grid position: reel index and row index, both non-negative. Positions order by row first,
// then by reel, which is the order in which a grid is read line by line.
struct TilePosition {
    // Inline: positions are made for every place of every grid walk.
    TilePosition(int reelIndex, int rowIndex) : reel(reelIndex), row(rowIndex) {
        GAME_ASSERT(reel >= 0, "Reel should be non negative");
        GAME_ASSERT(row >= 0, "Row should be non negative");
    }

    int reel;
    int row;

    bool operator<(const TilePosition& other) const {
        return row != other.row ? row < other.row : reel < other.reel;
    }
    bool operator==(const TilePosition& other) const { return reel == other.reel && row == other.row; }
    bool operator!=(const TilePosition& other) const { return !(*this == other); }
};

// The same order as a named comparator, for position sets that spell out how they are sorted.
struct CompareByTileRowThenReel {
    bool operator()(const TilePosition& lhs, const TilePosition& rhs) const { return lhs < rhs; }
};
