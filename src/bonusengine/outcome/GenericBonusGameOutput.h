#pragma once

#include <cstdint>

#include "bonusengine/outcome/BonusGameReward.h"
#include "bonusengine/outcome/TransitionReward.h"

struct BonusGameBox;

// The one outcome of a bonus game: what the player has won, what goes to the slot afterwards,
// and what one round carries into the next. The bonus game layer owns it and shares it by
// reference with its rounds; the caller reads it when the game ends. A plain value.
class GenericBonusGameOutput {
public:
    // Everything a picked box gives: its currency at the bet, its transition reward, then the
    // parts it carries into the next round.
    void applyAward(int64_t bet, const BonusGameBox& box);
    // Only the carried parts: next-round picks and outcome multiplier, and the next round.
    void applyNextRoundAward(const BonusGameBox& box);
    // Adds a won jackpot's coins; the total must stay positive.
    void applyJackpotAward(int64_t coins);
    // Multiplies the currency, the transition counts and the carried picks.
    void applyOutcomeMultiplier(float factor);

    void startRound() { m_nextRoundIndex = 0; }
    void finishRound() { ++m_roundsPlayed; }
    bool hasValidNextRoundIndex() const { return m_nextRoundIndex != 0; }
    int32_t getNextRoundIndexToPlay() const { return m_nextRoundIndex; }
    float getAndResetNextRoundOutcomeMultiplier();
    int32_t getAndResetNextRoundPicks();

    const BonusGameReward& getBonusGameReward() const { return m_bonusGameReward; }
    const TransitionReward& getTransitionReward() const { return m_transitionReward; }
    int32_t getRoundsPlayed() const { return m_roundsPlayed; }
    // The round won something: currency, a transition reward, or a next round.
    bool isCurrentRoundResultValid() const;

private:
    BonusGameReward m_bonusGameReward;
    TransitionReward m_transitionReward;
    int32_t m_roundsPlayed = 0;
    int32_t m_nextRoundPicks = 0;
    float m_nextRoundOutcomeMultiplier = 0.0f;
    int32_t m_nextRoundIndex = 0;  // 0: none
};
