/*
 * Decides how a bonus round runs, with no state of its own: callers hold the slots, claims,
 * counters and output and pass them in. buildSlots and enterRound set a round up. Each pick is
 * then counted, turned into winning slots, filtered by claims and applied, and only then is the
 * end checked. finishRound settles the carried multiplier.
 */
#include "bonusengine/rules/BonusRoundRules.h"

#include "bonusengine/rules/IBonusJackpotSource.h"
#include "engine/base/Assert.h"

// The slots point into round.boxes, so the round must outlive them and its boxes must not move.
// Boxes with 2, 0 and 3 instances give five slots: the first box twice, then the third three
// times.
void BonusRoundRules::buildSlots(const GenericBonusGameData& round, Slots& slots) {
    slots.clear();
    slots.reserve(static_cast<size_t>(round.getBoxesCount()));
    for (const BonusGameBox& box : round.boxes) {
        for (int32_t i = 0; i < box.instances; ++i) {
            slots.push_back(&box);
        }
    }
}

// Carried picks add to the round's own: 3 picks plus 2 carried start at 5. totalPicks keeps that
// start while picksLeft falls. The carried values are taken with a reset, so call this once per
// round.
BonusRoundRewardValues BonusRoundRules::enterRound(const GenericBonusGameData& round,
                                                   GenericBonusGameOutput& output) {
    BonusRoundRewardValues values;
    values.outcomeMultiplier = output.getAndResetNextRoundOutcomeMultiplier();
    values.picksLeft = round.playerPicks + output.getAndResetNextRoundPicks();
    values.totalPicks = values.picksLeft;
    values.completesRoundLeft = round.completesRoundThreshold;
    output.startRound();
    return values;
}

void BonusRoundRules::onBoxPicked(GenericBonusGameType type, BonusRoundRewardValues& values) {
    if (type != GenericBonusGameType::PlayerMatches) {
        --values.picksLeft;
    }
}

// Convenience form that returns a new list; callers that pick in a loop can reuse one through the
// other overload.
BonusRoundRules::SlotIndices BonusRoundRules::detectWinnings(const Slots& slots, int32_t picked) {
    SlotIndices winnings;
    detectWinnings(slots, picked, winnings);
    return winnings;
}

// `picked` must be a valid slot index, as the access is unchecked. A win-all pick in a grid of
// four gives 0, 1, 2, 3, including slots opened before; boxesToApply drops the claimed ones later.
void BonusRoundRules::detectWinnings(const Slots& slots, int32_t picked, SlotIndices& winnings) {
    winnings.clear();
    if (!slots[static_cast<size_t>(picked)]->winAll) {
        winnings.push_back(picked);
        return;
    }
    winnings.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        winnings[i] = static_cast<int32_t>(i);
    }
}

// `pickedSlots` must already hold the current pick for it to count. Boxes are compared by value,
// not by address. With 3 needed and picks 4, 1, 7, 2, where 4, 7 and 2 hold equal boxes, the last
// pick returns 4, 7, 2.
BonusRoundRules::SlotIndices BonusRoundRules::detectMatches(const Slots& slots, const SlotIndices& pickedSlots,
                                                            int32_t picked) {
    const BonusGameBox& box = *slots[static_cast<size_t>(picked)];
    // A negative count becomes 0 first, since casting it to size_t would give a huge number that
    // no picks could reach.
    const size_t needed = static_cast<size_t>(box.playerMatches < 0 ? 0 : box.playerMatches);
    SlotIndices matches;
    if (pickedSlots.size() >= needed && !pickedSlots.empty()) {
        for (int32_t slot : pickedSlots) {
            if (*slots[static_cast<size_t>(slot)] == box) {
                matches.push_back(slot);
            }
        }
    }
    if (matches.size() < needed) {
        matches.clear();
    }
    return matches;
}

BonusRoundRules::SlotIndices BonusRoundRules::detectMatchWinnings(const Slots& slots, int32_t picked,
                                                                  const SlotIndices& matches) {
    const BonusGameBox& box = *slots[static_cast<size_t>(picked)];
    // Tested before the matches, because this box pays on its own, without copies.
    if (box.outcomeMultiplier > kMultiplierEpsilon) {
        return {picked};
    }
    if (matches.empty()) {
        return {};
    }
    // A match of three copies still wins just the picked slot, so the reward is paid once and not
    // per copy.
    return detectWinnings(slots, picked);
}

bool BonusRoundRules::hasWinAll(const Slots& slots, const SlotIndices& winnings) {
    for (int32_t slot : winnings) {
        if (slots[static_cast<size_t>(slot)]->winAll) {
            return true;
        }
    }
    return false;
}

// There is no default case, so a compiler that checks enum switches can point out a new type that
// was not placed in either group.
bool BonusRoundRules::isMultiPickBoxClaimAllowed(GenericBonusGameType type) {
    switch (type) {
        case GenericBonusGameType::AutoPick:
        case GenericBonusGameType::RandomNumber:
        case GenericBonusGameType::WheelSpin:
        case GenericBonusGameType::VerticalWheelSpin:
            return true;
        case GenericBonusGameType::PlayerPicks:
        case GenericBonusGameType::PlayerMatches:
        case GenericBonusGameType::PlayerPicksUntilRoundOver:
            break;
    }
    return false;
}

// `claimed` needs one entry per slot. Winnings 0, 1, 2, 3 with slot 1 claimed leave 0, 2, 3.
// Nothing is marked here; that is claimBox's part, after applying.
void BonusRoundRules::boxesToApply(const SlotIndices& winnings, const std::vector<bool>& claimed,
                                   SlotIndices& toApply) {
    toApply.clear();
    toApply.reserve(winnings.size());
    for (int32_t slot : winnings) {
        if (!claimed[static_cast<size_t>(slot)]) {
            toApply.push_back(slot);
        }
    }
}

// For repeatable types the flag is left as it is, which is how boxesToApply lets the same slot
// through again.
void BonusRoundRules::claimBox(GenericBonusGameType type, int32_t slot, std::vector<bool>& claimed) {
    if (!isMultiPickBoxClaimAllowed(type)) {
        claimed[static_cast<size_t>(slot)] = true;
    }
}

// The award goes to the output, which carries over between rounds, and the counters to this
// round's values. checkEndCondition reads those counters, so apply before asking it.
void BonusRoundRules::applyBox(int64_t bet, const BonusGameBox& box, GenericBonusGameOutput& output,
                               BonusRoundRewardValues& values) {
    output.applyAward(bet, box);
    values.applyBoxReward(box);
}

// The index serves only as a flag: 1 and 3 pay the same amount, and 0 or less returns without
// touching the source.
int64_t BonusRoundRules::applyJackpot(int32_t levelId, const BonusGameBox& box, GenericBonusGameOutput& output,
                                      IBonusJackpotSource& source) {
    if (box.bonusReward.jackpotIndex <= 0) {
        return 0;
    }
    GAME_ASSERT(source.isJackpotConfigured(levelId), "jackpot is not configured for this level");
    // Read before the restart, which would otherwise replace the amount being won.
    const int64_t amount = source.getCurrentJackpotValue(levelId);
    output.applyJackpotAward(amount);
    source.restartJackpot(levelId);
    return amount;
}

// Ask after each pick: the tests for exactly 0 catch the step from 1 to 0, not a count already
// below it. A completing threshold of 2 ends the round once its counter has dropped to 0.
bool BonusRoundRules::checkEndCondition(GenericBonusGameType type, const BonusRoundRewardValues& values,
                                        bool allBoxesOpened, bool hasMatch) {
    const bool completed = values.completesRoundLeft < 1;
    switch (type) {
        case GenericBonusGameType::PlayerPicks:
        case GenericBonusGameType::AutoPick:
        case GenericBonusGameType::VerticalWheelSpin:
            return values.picksLeft == 0 || completed || allBoxesOpened;
        case GenericBonusGameType::WheelSpin:
            return values.picksLeft < 1 || completed || allBoxesOpened;
        case GenericBonusGameType::PlayerPicksUntilRoundOver:
            // Picks do not count: they go below 0 unseen.
            return completed || allBoxesOpened;
        case GenericBonusGameType::RandomNumber:
            // Retries end it; the boxes it shows never all open.
            return values.picksLeft == 0 || completed;
        case GenericBonusGameType::PlayerMatches:
            return hasMatch || completed || allBoxesOpened;
    }
    // A value outside the enum ends the round instead of letting it run on.
    return true;
}

// The multiplier goes in before the output closes the round; one at or below the epsilon means
// none and is not applied.
void BonusRoundRules::finishRound(const BonusRoundRewardValues& values, GenericBonusGameOutput& output) {
    if (values.outcomeMultiplier > kMultiplierEpsilon) {
        output.applyOutcomeMultiplier(values.outcomeMultiplier);
    }
    output.finishRound();
}

bool BonusRoundRules::shouldShowOutcomeMultiplierHUD(const GenericBonusGameData& round,
                                                     const BonusRoundRewardValues& values) {
    if (values.outcomeMultiplier > kMultiplierEpsilon) {
        return true;
    }
    // Looks at all boxes, won or not, so the counter can be on screen before a multiplier is won.
    for (const BonusGameBox& box : round.boxes) {
        if (box.outcomeMultiplier > kMultiplierEpsilon) {
            return true;
        }
    }
    return false;
}

// The validity test comes first, so callers need to check only for -1.
int32_t BonusRoundRules::getNextRoundToPlay(const GenericBonusGameOutput& output) {
    return output.hasValidNextRoundIndex() ? output.getNextRoundIndexToPlay() : -1;
}
