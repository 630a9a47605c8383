#pragma once

#include <cstdint>

// The states a tile has a view for; the numeric order is the order in which a tile's views are
// walked.
enum class TileViewDataKey : int8_t {
    Default = 0,
    Multiplier = 1,
    Expanding = 2,
};
