#pragma once

#include <cstdint>

// The kind of reward a tapped tile gives. Chances are accumulated in this order, so the values
// are fixed.
enum class RewardType : uint8_t {
    Coins = 0,
    Gem = 1,
    SpecialOffer = 2,
};
