/*
 * Decides whether two box definitions are repeats of one another by comparing their rewards,
 * effects and weight.
 */
#include "bonusengine/logic/BonusGameBox.h"

bool BonusGameBox::operator==(const BonusGameBox& other) const {
    const BonusGameBoxReward& a = bonusReward;
    const BonusGameBoxReward& b = other.bonusReward;
    const TransitionBoxReward& s = transitionReward;
    const TransitionBoxReward& t = other.transitionReward;
    // A field added to the box or its rewards stays out of the comparison until it is listed here.
    // Two boxes of 5 gems with weights 1 and 2 differ.
    return a.betMultiplier == b.betMultiplier && a.gems == b.gems && a.rubies == b.rubies &&
           a.jackpotIndex == b.jackpotIndex && s.freeSpinCount == t.freeSpinCount && s.multiplier == t.multiplier &&
           s.xpMultiplier == t.xpMultiplier && s.gameMode == t.gameMode && extraPicks == other.extraPicks &&
           completesRound == other.completesRound && outcomeMultiplier == other.outcomeMultiplier &&
           nextRoundPicks == other.nextRoundPicks && nextRoundOutcomeMultiplier == other.nextRoundOutcomeMultiplier &&
           levelUp == other.levelUp && weight == other.weight;
}
