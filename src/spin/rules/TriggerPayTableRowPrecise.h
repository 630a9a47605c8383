#pragma once

#include <vector>

#include "level/modes/GameModePropertyContainer.h"

// One trigger-rule row that fires for the tile at one exact grid position.
struct TriggerPayTableRowPrecise {
    GameModePropertyContainer gameModeProperties;
    int reel = 0;
    int row = 0;
};

using TriggerPayTablePreciseContainer = std::vector<TriggerPayTableRowPrecise>;
