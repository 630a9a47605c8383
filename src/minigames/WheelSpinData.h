#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "core/ConfigRule.h"

// The sixteen bet multipliers of a level's wheel bonus, in file order; the wheel shows one per
// segment, so any other count is refused when the record is made.
struct WheelSpinData {
    static constexpr size_t kSegmentCount = 16;

    explicit WheelSpinData(std::vector<float> multipliers) : betMultipliers(std::move(multipliers)) {
        CONFIG_RULE(betMultipliers.size() == kSegmentCount, "Bet multiplier count for wheel spin bonus game is invalid");
    }

    std::vector<float> betMultipliers;
};
