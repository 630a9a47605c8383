#pragma once

#include <string>

// What a generic transition's bonus game hands to the slot: the free spins, multipliers and game
// mode that the next game mode is built with.
struct TransitionReward {
    int freeSpinCount = 0;
    int multiplier = 0;
    int xpMultiplier = 0;
    std::string gameMode;  // the slot game mode to switch to; empty when none

    bool isValidReward() const { return freeSpinCount > 0 || multiplier > 0 || xpMultiplier > 0 || !gameMode.empty(); }
};
