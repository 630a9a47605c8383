#pragma once

#include <cstdint>
#include <vector>

#include "store/SpecialOfferType.h"

// The special-offer button's configuration (the "SpecialOfferButton" table) and its schedule.
// The defaults hold before every parse.
struct SpecialOfferButtonModel {
    std::vector<SpecialOfferType> offers;  // in configuration order, no repeats, never NONE
    int32_t countdown = 5;                 // minutes shown once it has appeared
    int32_t interval = 5;                  // minutes away after it has hidden
    int32_t dayLimit = 100;                // appearances per in-game day
    int32_t dayLimitRemains = 100;
    int32_t sessionLimit = 10;             // appearances per session
    int32_t sessionLimitRemains = 10;
    int64_t lastShownTime = 0;   // seconds since the epoch the running appearance began; 0: none runs
    int64_t lastHiddenTime = 0;  // seconds since the epoch it last hid; 0: no wait is timed
};
