/*
 * Checked writes of the reward fields: the rule stands before the assignment, so the default 0
 * cannot be written back through a setter.
 */
#include "bonusengine/logic/BonusGameBoxReward.h"

#include "core/ConfigRule.h"

void BonusGameBoxReward::setBetMultiplier(float value) {
    // NaN fails this comparison too.
    CONFIG_RULE(value > 0.0f, "betMultiplier has to be positive");
    betMultiplier = value;
}

void BonusGameBoxReward::setGems(int64_t value) {
    CONFIG_RULE(value > 0, "Gems has to be positive");
    gems = value;
}

void BonusGameBoxReward::setRubies(int32_t value) {
    CONFIG_RULE(value > 0, "Rubies has to be positive");
    rubies = value;
}

void BonusGameBoxReward::setJackpotIndex(int32_t value) {
    CONFIG_RULE(value > 0, "JackpotIndex has to be positive");
    jackpotIndex = value;
}
