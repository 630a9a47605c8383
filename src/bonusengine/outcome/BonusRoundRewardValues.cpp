/*
 * Applies a picked box to the round's counters; extra picks are added before picksLeft is tested,
 * so they can advance currentPick.
 */
#include "bonusengine/outcome/BonusRoundRewardValues.h"

#include "bonusengine/logic/BonusGameBox.h"

void BonusRoundRewardValues::applyBoxReward(const BonusGameBox& box) {
    outcomeMultiplier += box.outcomeMultiplier;
    picksLeft += box.extraPicks;
    totalPicks += box.extraPicks;
    if (picksLeft >= 1) {
        ++currentPick;
    }
    if (box.completesRound) {
        --completesRoundLeft;
    }
}
