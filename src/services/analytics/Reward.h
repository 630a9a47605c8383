#pragma once

#include <cstdint>

#include "commonui/Currency.h"

// One reward of an analytics event: what was paid out and how much.
struct Reward {
    Currency currency = Currency::COINS;
    int64_t amount = 0;
};
