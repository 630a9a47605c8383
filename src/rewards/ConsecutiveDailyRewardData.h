#pragma once

#include <cstdint>

// One reward of a consecutive-day bonus day, copied by value: its kind and a positive amount of
// that kind. Kinds other than coins and gems are not paid by anyone; whoever meets one logs it.
struct ConsecutiveDailyRewardData {
    static constexpr uint8_t kCoins = 1;
    static constexpr uint8_t kGems = 2;

    uint8_t type = 0;
    int64_t amount = 0;
};
