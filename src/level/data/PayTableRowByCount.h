#pragma once

#include <vector>

// One pay-table row that pays by the number of matching tiles.
struct PayTableRowByCount {
    int count = 0;
    int reward = 0;
    int jackpot = 0;  // 0: the row pays no jackpot

    // Larger counts first, so a sorted table is searched from the biggest win down.
    bool operator<(const PayTableRowByCount& other) const { return count > other.count; }
};

using PayTableByCount = std::vector<PayTableRowByCount>;
