#pragma once

#include <cstdint>

#include "store/SpecialOfferType.h"

// The user data of "OFFER_START", "OFFER_TIMER_TICK" and "OFFER_END". It lives on the poster's
// stack for the synchronous dispatch; a receiver copies what it keeps.
struct sOfferEventData {
    SpecialOfferType type = SpecialOfferType::NONE;
    int32_t secondsLeft = 0;
    int32_t multiplier = 0;  // the multiplier in force with "OFFER_START"; 0 with the other two
};
