#pragma once

#include <cstdint>
#include <vector>

#include "rewards/ConsecutiveDailyRewardData.h"

// One configured day of the consecutive-day bonus: one reward (a regular day) or coins and then
// gems (a gift-box day), each kind at most once. Held by shared pointer by the handler and by
// every days popup it opens.
struct ConsecutiveDayBonusModel {
    std::vector<ConsecutiveDailyRewardData> rewards;
    int32_t day = 0;          // 1 for the first day of the cycle
    bool multiplier = false;  // kept from the configuration; nothing reads it
};
