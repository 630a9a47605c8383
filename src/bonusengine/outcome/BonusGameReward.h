#pragma once

#include <cstdint>

struct BonusGameBoxReward;

// The currency a bonus game has won so far.
struct BonusGameReward {
    int64_t coins = 0;
    int64_t gems = 0;
    int32_t rubies = 0;
    int32_t jackpotIndex = 0;  // the jackpot won, if any (0: none)

    // The coins a box pays at a bet: bet x betMultiplier, rounded half up. Computed in double so
    // that bets above 2^24 keep their last coin; the box views show the same number.
    static int64_t coinsForBet(int64_t bet, float betMultiplier);

    // Scales coins, gems and rubies, truncating toward zero; the jackpot stays.
    BonusGameReward& operator*=(float factor);
    // Adds one box's currency. A box without a jackpot leaves a jackpot already won in place.
    void applyBoxReward(const BonusGameBoxReward& reward, int64_t bet);
    bool isValidReward() const { return coins != 0 || gems != 0 || rubies != 0 || jackpotIndex != 0; }

    // Rejects a total that is not positive.
    void setCoins(int64_t value);
};
