#pragma once

#include <cstdint>

struct BonusGameBox;

// The counters of one round, kept by its strategy and shown by the HUD.
struct BonusRoundRewardValues {
    int32_t picksLeft = 0;  // negative: unlimited
    float outcomeMultiplier = 0.0f;
    int32_t completesRoundLeft = 0;
    int32_t currentPick = 1;  // 1-based
    int32_t totalPicks = 0;   // granted so far, extra picks included

    // A picked box's effect on the round: its outcome multiplier and extra picks, the next pick
    // number while picks are left, and one completing pick fewer to go.
    void applyBoxReward(const BonusGameBox& box);
};
