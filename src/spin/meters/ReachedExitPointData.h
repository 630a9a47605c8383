#pragma once

#include <cstdint>

// What a meter remembers about the exit point it reached.
struct ReachedExitPointData {
    int64_t betWhenExitPointReached = 0;  // refreshed to the current bet while the meter waits
    int reachedExitPointValue = 0;        // 0 when none, and again after activation
    int startValue = 0;                   // the meter's start value at registration
    bool isNewExitPointReached = false;   // an exit point was registered since the last reset
};
