/*
 * Plays a bonus round as bookkeeping over slot indices, with nothing drawn on screen. Construction
 * builds the slots and the starting values; the caller then alternates drawSlot and pick while
 * canDrawSlot holds, and closes with finish. The lists live in a Storage, either the caller's or
 * the play's own, and what a previous round left in them is reset on entry. Rewards go to the
 * shared output and to m_values, which also feeds the end condition.
 */
#include "bonusengine/simulation/BonusRoundPlay.h"

#include "bonusengine/random/BonusRandom.h"
#include "engine/base/Assert.h"

namespace {

using Rules = BonusRoundRules;

// AutoPick is named apart from the weighted types, so it gets a selector whatever
// isWeightedGameType says of it.
bool drawsWithSelector(GenericBonusGameType type) {
    return type == GenericBonusGameType::AutoPick || isWeightedGameType(type);
}

}  // namespace

// m_ownStorage is passed on before it is constructed. That works because it is declared ahead of
// m_storage and m_slots, so it exists by the time they bind to it; keep that order.
BonusRoundPlay::BonusRoundPlay(const GenericBonusGameData& round, int64_t bet, int32_t levelIndex,
                               GenericBonusGameOutput& output, IBonusJackpotSource& jackpotSource)
    : BonusRoundPlay(round, bet, levelIndex, output, jackpotSource, m_ownStorage) {}

BonusRoundPlay::BonusRoundPlay(const GenericBonusGameData& round, int64_t bet, int32_t levelIndex,
                               GenericBonusGameOutput& output, IBonusJackpotSource& jackpotSource, Storage& storage)
    : m_round(round),
      m_bet(bet),
      m_levelIndex(levelIndex),
      m_output(output),
      m_jackpotSource(jackpotSource),
      m_storage(storage),
      m_slots(storage.slots),
      m_closedCount(0) {
    // m_slots refers to this same list, so filling it here sets the size that the lines below rely
    // on.
    Rules::buildSlots(round, m_storage.slots);
    m_storage.opened.assign(m_slots.size(), false);
    m_storage.claimed.assign(m_slots.size(), false);
    m_storage.picked.clear();
    m_closedCount = static_cast<int32_t>(m_slots.size());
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
    // Only closed slots use up the skip. With slots 0 to 3, slot 1 opened and a skip of 2, slot 0
    // lowers it to 1, slot 2 to 0, and slot 3 is returned.
    int32_t skip = BonusRandom::below(m_closedCount);
    const std::vector<bool>& opened = m_storage.opened;
    for (size_t i = 0; i < opened.size(); ++i) {
        if (!opened[i] && skip-- == 0) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool BonusRoundPlay::pick(int32_t slot) {
    GAME_ASSERT(slot >= 0 && static_cast<size_t>(slot) < m_slots.size(), "A picked slot must be one of the round's");
    Rules::onBoxPicked(m_round.gameType, m_values);
    // The slot joins the picked list first, so detectMatches finds the current pick among the
    // picks.
    m_storage.picked.push_back(slot);
    Rules::SlotIndices& winnings = m_storage.winnings;
    if (m_round.gameType == GenericBonusGameType::PlayerMatches) {
        const Rules::SlotIndices matches = Rules::detectMatches(m_slots, m_storage.picked, slot);
        m_hasMatch = !matches.empty();
        winnings = Rules::detectMatchWinnings(m_slots, slot, matches);
    } else {
        Rules::detectWinnings(m_slots, slot, winnings);
    }
    open(slot);
    if (winnings.empty()) {
        return false;
    }
    // Opening everything brings m_closedCount to 0, which the end condition below is told of.
    if (Rules::hasWinAll(m_slots, winnings)) {
        for (size_t i = 0; i < m_slots.size(); ++i) {
            open(static_cast<int32_t>(i));
        }
    }
    Rules::boxesToApply(winnings, m_storage.claimed, m_storage.toApply);
    for (int32_t won : m_storage.toApply) {
        const BonusGameBox& box = *m_slots[static_cast<size_t>(won)];
        Rules::applyBox(m_bet, box, m_output, m_values);
        Rules::claimBox(m_round.gameType, won, m_storage.claimed);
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
    // A slot may be opened again, by a repeated weighted draw or by a win-all; the test keeps
    // m_closedCount equal to the number of unopened slots.
    if (!m_storage.opened[static_cast<size_t>(slot)]) {
        m_storage.opened[static_cast<size_t>(slot)] = true;
        --m_closedCount;
    }
}
