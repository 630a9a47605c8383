#pragma once

#include <vector>

#include "level/settings/LevelUpSpinsAtMaxBetStarRange.h"

// How many spins at the maximum bet each star level takes: explicit ranges, in increasing and
// non-overlapping order, and a default for every star level no range covers. -1 and no ranges
// when the game settings name no progression mechanic.
struct LevelUpData {
    int defaultLevelUpSpinsAtMaxBet = -1;
    std::vector<LevelUpSpinsAtMaxBetStarRange> levelUpSpinsAtMaxBetStarRanges;

    // The first range holding `starLevel` gives its spins, otherwise the default.
    int getLevelUpSpinsAtMaxBet(int starLevel) const;
};
