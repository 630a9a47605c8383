#pragma once

#include "spin/wins/TilePositionList.h"

// The multiplier tiles that counted for the win on one win line and the product of their values.
struct WinLineMultiplierData {
    int winlineId = -1;
    TilePositionList tilePositions;
    int multiplier = 1;
};
