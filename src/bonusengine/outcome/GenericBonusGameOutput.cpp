/*
 * Gathers the rewards of picked boxes into three parts: currency, the transition reward and the
 * values carried into the next round. applyOutcomeMultiplier scales what has been gathered up to
 * that call, so boxes awarded later are not affected by it. The getAndReset calls hand each
 * carried value over once.
 */
#include "bonusengine/outcome/GenericBonusGameOutput.h"

#include "bonusengine/logic/BonusGameBox.h"
#include "bonusengine/outcome/OutcomeArithmetic.h"

void GenericBonusGameOutput::applyAward(int64_t bet, const BonusGameBox& box) {
    m_bonusGameReward.applyBoxReward(box.bonusReward, bet);
    m_transitionReward.applyBoxReward(box.transitionReward);
    applyNextRoundAward(box);
}

void GenericBonusGameOutput::applyNextRoundAward(const BonusGameBox& box) {
    m_nextRoundPicks += box.nextRoundPicks;
    m_nextRoundOutcomeMultiplier += box.nextRoundOutcomeMultiplier;
    if (box.levelUp >= 1) {
        m_nextRoundIndex = box.levelUp;  // the last such box of the round decides
    }
}

void GenericBonusGameOutput::applyJackpotAward(int64_t coins) { m_bonusGameReward.setCoins(m_bonusGameReward.coins + coins); }

void GenericBonusGameOutput::applyOutcomeMultiplier(float factor) {
    m_bonusGameReward *= factor;
    m_transitionReward *= factor;
    // Carried picks are cut to whole numbers, so 3 at 1.5 become 4; the carried outcome multiplier
    // and the next round's index stay unscaled.
    m_nextRoundPicks = outcome_arithmetic::scaled32(m_nextRoundPicks, factor);
}

float GenericBonusGameOutput::getAndResetNextRoundOutcomeMultiplier() {
    const float multiplier = m_nextRoundOutcomeMultiplier;
    m_nextRoundOutcomeMultiplier = 0.0f;
    return multiplier;
}

int32_t GenericBonusGameOutput::getAndResetNextRoundPicks() {
    const int32_t picks = m_nextRoundPicks;
    m_nextRoundPicks = 0;
    return picks;
}

bool GenericBonusGameOutput::isCurrentRoundResultValid() const {
    return m_bonusGameReward.isValidReward() || m_transitionReward.isValidReward() || m_nextRoundIndex != 0;
}
