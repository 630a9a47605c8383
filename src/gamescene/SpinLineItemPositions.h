#pragma once

#include <vector>

#include "engine/base/Types.h"

// The centre of each visible row of one reel, top row first (index = grid row), in the
// coordinates of the grid's "slotgrid" layout.
using SpinLineItemPositions = std::vector<engine::Vec2>;
