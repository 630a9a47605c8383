#pragma once

#include <cstdint>

// The currency part of a bonus box: coins as a multiple of the bet, gems, rubies and a jackpot.
struct BonusGameBoxReward {
    float betMultiplier = 0.0f;  // coins won = bet x betMultiplier
    int64_t gems = 0;
    int32_t rubies = 0;       // never allowed by the validator
    int32_t jackpotIndex = 0;  // > 0 on a box that wins the level's jackpot

    // Each rejects a value that is not positive.
    void setBetMultiplier(float value);
    void setGems(int64_t value);
    void setRubies(int32_t value);
    void setJackpotIndex(int32_t value);

    int64_t getGems() const { return gems; }
    int32_t getRubies() const { return rubies; }
};
