#pragma once

#include <cstdint>

// One reward of a consecutive-days bonus day: its kind (1 coins, 2 gems) and amount.
struct ConsecutiveDailyRewardData {
    uint8_t type = 0;
    int64_t amount = 0;
};
