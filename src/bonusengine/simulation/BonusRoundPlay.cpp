#include "bonusengine/simulation/BonusRoundPlay.h"

#include "bonusengine/random/BonusRandom.h"
#include "engine/base/Assert.h"

namespace {

using Rules = BonusRoundRules;

bool drawsWithSelector(GenericBonusGameType type) {
    return type == GenericBonusGameType::AutoPick || isWeightedGameType(type);
}

}  // namespace

BonusRoundPlay::BonusRoundPlay(const GenericBonusGameData& round, int64_t bet, int32_t levelIndex,
                               GenericBonusGameOutput& output, IBonusJackpotSource& jackpotSource)
    : m_round(round),
      m_bet(bet),
      m_levelIndex(levelIndex),
      m_output(output),
      m_jackpotSource(jackpotSource),
      m_slots(Rules::buildSlots(round)),
      m_opened(m_slots.size(), false),
      m_claimed(m_slots.size(), false),
      m_closedCount(static_cast<int32_t>(m_slots.size())) {
    if (drawsWithSelector(round.gameType)) {
        m_selector.emplace(m_slots);
    }
    m_values = Rules::enterRound(m_round, m_output);
}

bool BonusRoundPlay::canDrawSlot() const { return m_selector ? m_selector->hasSelectableEntry() : m_closedCount > 0; }

int32_t BonusRoundPlay::drawSlot() {
    if (m_selector) {
        return m_selector->getRandomIndex();
    }
    // Only a match round without a match can run out of closed slots.
    GAME_ASSERT(m_closedCount > 0, "'matchedBoxes' cannot be empty here");
    int32_t skip = BonusRandom::below(m_closedCount);
    for (size_t i = 0; i < m_opened.size(); ++i) {
        if (!m_opened[i] && skip-- == 0) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool BonusRoundPlay::pick(int32_t slot) {
    GAME_ASSERT(slot >= 0 && static_cast<size_t>(slot) < m_slots.size(), "A picked slot must be one of the round's");
    Rules::onBoxPicked(m_round.gameType, m_values);
    m_picked.push_back(slot);
    Rules::SlotIndices winnings;
    if (m_round.gameType == GenericBonusGameType::PlayerMatches) {
        const Rules::SlotIndices matches = Rules::detectMatches(m_slots, m_picked, slot);
        m_hasMatch = !matches.empty();
        winnings = Rules::detectMatchWinnings(m_slots, slot, matches);
    } else {
        winnings = Rules::detectWinnings(m_slots, slot);
    }
    open(slot);
    if (winnings.empty()) {
        return false;
    }
    if (Rules::hasWinAll(m_slots, winnings)) {
        for (size_t i = 0; i < m_slots.size(); ++i) {
            open(static_cast<int32_t>(i));
        }
    }
    for (int32_t won : Rules::boxesToApply(winnings, m_claimed)) {
        const BonusGameBox& box = *m_slots[static_cast<size_t>(won)];
        Rules::applyBox(m_bet, box, m_output, m_values);
        Rules::claimBox(m_round.gameType, won, m_claimed);
        Rules::applyJackpot(m_levelIndex, box, m_output, m_jackpotSource);
    }
    return Rules::checkEndCondition(m_round.gameType, m_values, m_closedCount == 0, m_hasMatch);
}

void BonusRoundPlay::finish() {
    // A match round that stops without a match has nothing to show as its win.
    GAME_ASSERT(m_round.gameType != GenericBonusGameType::PlayerMatches || m_hasMatch,
                "'matchedBoxes' cannot be empty here");
    Rules::finishRound(m_values, m_output);
}

void BonusRoundPlay::open(int32_t slot) {
    if (!m_opened[static_cast<size_t>(slot)]) {
        m_opened[static_cast<size_t>(slot)] = true;
        --m_closedCount;
    }
}
