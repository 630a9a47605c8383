/*
 * Turns box rewards into running currency totals; sums and scaling go through outcome_arithmetic,
 * so a large win stops at the type's limit instead of wrapping.
 */
#include "bonusengine/outcome/BonusGameReward.h"

#include <cmath>

#include "bonusengine/logic/BonusGameBoxReward.h"
#include "bonusengine/outcome/OutcomeArithmetic.h"
#include "core/ConfigRule.h"

int64_t BonusGameReward::coinsForBet(int64_t bet, float betMultiplier) {
    // The added half turns truncation into rounding for a positive product: bet 5 at 0.5 gives 2.5
    // + 0.5 = 3, while bet 3 at 0.75 gives 2.25 + 0.5 = 2.75, cut to 2.
    return outcome_arithmetic::truncated(static_cast<double>(bet) * static_cast<double>(betMultiplier) + 0.5);
}

BonusGameReward& BonusGameReward::operator*=(float factor) {
    coins = outcome_arithmetic::scaled(coins, factor);
    gems = outcome_arithmetic::scaled(gems, factor);
    rubies = outcome_arithmetic::scaled32(rubies, factor);
    return *this;
}

void BonusGameReward::applyBoxReward(const BonusGameBoxReward& reward, int64_t bet) {
    coins = outcome_arithmetic::saturatingAdd(coins, coinsForBet(bet, reward.betMultiplier));
    gems = outcome_arithmetic::saturatingAdd(gems, reward.gems);
    rubies = outcome_arithmetic::saturatingAdd(rubies, reward.rubies);
    if (reward.jackpotIndex > 0) {
        jackpotIndex = reward.jackpotIndex;
    }
}

void BonusGameReward::setCoins(int64_t value) {
    CONFIG_RULE(value > 0, "Coins have to be positive");
    coins = value;
}
