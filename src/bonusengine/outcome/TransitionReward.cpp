/*
 * Adds up the counts that boxes hand to the slot and scales them, held at the int32_t limits; the
 * last box that names a game mode decides it.
 */
#include "bonusengine/outcome/TransitionReward.h"

#include "bonusengine/logic/TransitionBoxReward.h"
#include "bonusengine/outcome/OutcomeArithmetic.h"

TransitionReward& TransitionReward::operator*=(float factor) {
    // Truncation can remove a small count: 1 free spin at 0.5 becomes 0.
    freeSpinCount = outcome_arithmetic::scaled32(freeSpinCount, factor);
    multiplier = outcome_arithmetic::scaled32(multiplier, factor);
    xpMultiplier = outcome_arithmetic::scaled32(xpMultiplier, factor);
    return *this;
}

void TransitionReward::applyBoxReward(const TransitionBoxReward& reward) {
    freeSpinCount = outcome_arithmetic::saturatingAdd(freeSpinCount, reward.freeSpinCount);
    multiplier = outcome_arithmetic::saturatingAdd(multiplier, reward.multiplier);
    xpMultiplier = outcome_arithmetic::saturatingAdd(xpMultiplier, reward.xpMultiplier);
    if (!reward.gameMode.empty()) {
        gameMode = reward.gameMode;
    }
}
