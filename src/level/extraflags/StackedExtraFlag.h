#pragma once

#include <vector>

// "Stacked": the heights in rows the tile can take, in document order, duplicates kept.
struct StackedExtraFlag {
    std::vector<int> heights;
};
