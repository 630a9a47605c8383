#pragma once

#include <cstdint>
#include <string>

struct TransitionBoxReward;

// What a bonus game hands to the slot when it ends: the free spins, multipliers and game mode
// that the next game mode is built with.
struct TransitionReward {
    int32_t freeSpinCount = 0;
    int32_t multiplier = 0;
    int32_t xpMultiplier = 0;
    std::string gameMode;  // the slot game mode to switch to; empty when none

    // Scales the three counts, truncating toward zero; the game mode stays.
    TransitionReward& operator*=(float factor);
    // Adds one box's counts. A box without a game mode leaves a game mode already won in place.
    void applyBoxReward(const TransitionBoxReward& reward);
    bool isValidReward() const { return freeSpinCount > 0 || multiplier > 0 || xpMultiplier > 0 || !gameMode.empty(); }
};
