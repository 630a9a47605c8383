#pragma once

#include <vector>

// One pay-table row that pays for the tile at one exact grid position.
struct PayTableRowPrecise {
    int reel = 0;
    int row = 0;
    int reward = 0;
    int jackpot = 0;  // 0: the row pays no jackpot
};

using PayTablePrecise = std::vector<PayTableRowPrecise>;
