#pragma once

#include <string>

// Hits of one pay-table cell of a tile: the tile's wins of `count` tiles (longer wins land on
// the longest cell not above them).
struct TileWinResult {
    std::string tileName;
    int count = 0;
    long long winCount = 0;
    long long totalWin = 0;
    long long totalJackpotWin = 0;
};

// Hits of one row of a win group's pay table.
struct TileGroupWinResult {
    std::string groupName;
    int count = 0;
    long long winCount = 0;
    long long totalWin = 0;
};
