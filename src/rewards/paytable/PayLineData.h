#pragma once

#include <string>
#include <vector>

// A grid of the pay table: one column per reel, left to right, each with one cell per row,
// row 0 at the top; a true cell belongs to the line or example.
using PayTableGrid = std::vector<std::vector<bool>>;

struct PayLineExample {
    bool isWinning = false;
    PayTableGrid grid;
};

// What the pay-lines page shows: the machine's lines and the rules section's examples.
struct PayLineData {
    std::vector<PayTableGrid> winLines;    // in the level's line order
    std::vector<PayLineExample> examples;  // every winning one first, then the losing ones
    std::string description;
};
