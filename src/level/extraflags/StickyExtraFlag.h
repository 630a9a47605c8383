#pragma once

#include <climits>
#include <vector>

#include "spin/TilePosition.h"

// "Sticky": a tile that stays on the grid for several spins and may move by a step each spin.
struct StickyExtraFlag {
    // The step a sticky tile moves by: fixed (reel, row) or random.
    struct Direction {
        bool isConfigured = false;
        bool isRandom = false;
        int reel = 0;  // INT_MAX when configured without a reel step
        int row = 0;   // INT_MAX when configured without a row step
    };
    // Where sticky tiles are placed when the feature starts: randomCount random places, or the
    // listed positions.
    struct Start {
        bool isConfigured = false;
        int randomCount = 0;
        std::vector<TilePosition> tilePositions;
    };

    bool isWinDependent = true;
    int duration = INT_MAX;  // spins; unbounded unless the document says otherwise
    Direction directionData;
    Start startData;
};
