#pragma once

#include <cstdint>
#include <string>

// What a bonus box hands to the slot after the bonus game: free spins, multipliers, a game mode.
struct TransitionBoxReward {
    int32_t freeSpinCount = 0;
    int32_t multiplier = 0;
    int32_t xpMultiplier = 0;
    std::string gameMode;  // the slot game mode to switch to; empty when none

    bool isConfigured() const {
        return freeSpinCount >= 1 || multiplier >= 1 || xpMultiplier >= 1 || !gameMode.empty();
    }
};
