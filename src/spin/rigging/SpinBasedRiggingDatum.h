#pragma once

#include <vector>

#include "spin/rigging/RigOption.h"
#include "spin/rigging/RiggingDayLimit.h"

// "SpinNumberBasedRig": rigging by the spin number within a session.
struct SpinBasedRiggingDatum {
    bool isActivated = false;
    std::vector<RigOption> rigOptions;         // "SpinNumberRanges", ascending and disjoint
    std::vector<RiggingDayLimit> dayLimits;    // ascending and disjoint
    int firstTimeUserExperienceSpinCount = 0;  // 0: no first-time user experience
};
