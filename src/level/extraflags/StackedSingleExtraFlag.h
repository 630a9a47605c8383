#pragma once

#include <vector>

// "StackedSingle": the heights in rows the tile can take, in document order, duplicates kept.
struct StackedSingleExtraFlag {
    std::vector<int> heights;
};
