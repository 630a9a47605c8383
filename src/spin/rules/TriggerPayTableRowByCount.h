#pragma once

#include <vector>

#include "level/modes/GameModePropertyContainer.h"

// One trigger-rule row: enough matching tiles grant these properties to the new game mode.
struct TriggerPayTableRowByCount {
    GameModePropertyContainer gameModeProperties;
    int count = 0;

    // Larger counts first, like the by-count pay tables.
    bool operator<(const TriggerPayTableRowByCount& other) const { return count > other.count; }
};

using TriggerPayTableByCountContainer = std::vector<TriggerPayTableRowByCount>;
