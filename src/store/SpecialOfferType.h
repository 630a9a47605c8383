#pragma once

#include <cstdint>

// The kind of a special offer. The numeric values are stored and exchanged with the
// configuration, so they are fixed.
enum class SpecialOfferType : uint8_t {
    NONE = 0,
    FREE_SPINS_MULTIPLIER = 1,
    WIN_MULTIPLIER = 2,
    XP_MULTIPLIER = 3,
    LEVEL_UP_MULTIPLIER = 4,
    MYSTERY_GIFT = 5,
};
