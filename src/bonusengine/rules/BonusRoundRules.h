#pragma once

#include <cstdint>
#include <vector>

#include "bonusengine/logic/GenericBonusGameData.h"
#include "bonusengine/outcome/BonusRoundRewardValues.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"

class IBonusJackpotSource;

// The decisions of a bonus round, without a screen: the round strategies of the bonus screens
// and the headless bonus player take them from here, so that game and simulation agree.
//
// A round's slots are its logic boxes, each repeated by its instances, in slot order; slots are
// named by their index in that list. Every function is one decision of the round's flow, in
// the order a round meets them: enter, pick, detect winnings, apply, check the end, finish.
class BonusRoundRules {
public:
    using Slots = std::vector<const BonusGameBox*>;
    using SlotIndices = std::vector<int32_t>;

    // Multipliers at or below the float epsilon count as none.
    static constexpr float kMultiplierEpsilon = 1.1920929e-7f;

    BonusRoundRules() = delete;

    // The slots of a round: each box once per instance, in file order, into `slots` (which keeps
    // its room).
    static void buildSlots(const GenericBonusGameData& round, Slots& slots);

    // Entering a round: the multiplier and picks the previous round carried, then the round's
    // own picks and completing boxes. Clears the round to play next.
    static BonusRoundRewardValues enterRound(const GenericBonusGameData& round, GenericBonusGameOutput& output);

    // A pick lowers the picks left, except in a match round, which has no limit of picks.
    static void onBoxPicked(GenericBonusGameType type, BonusRoundRewardValues& values);

    // The slots a pick wins in every round but a match round: all of them, in slot order, when
    // the picked box wins all, else the picked slot.
    static SlotIndices detectWinnings(const Slots& slots, int32_t picked);
    // The same into `winnings`, which keeps its room.
    static void detectWinnings(const Slots& slots, int32_t picked, SlotIndices& winnings);
    // The picked slots (in pick order) that match the picked one, once the round's picks hold as
    // many copies of its box as it needs; empty before.
    static SlotIndices detectMatches(const Slots& slots, const SlotIndices& pickedSlots, int32_t picked);
    // What a pick wins in a match round: an outcome-multiplier box at once; after a match the
    // picked slot, or every slot for a win-all box; nothing else.
    static SlotIndices detectMatchWinnings(const Slots& slots, int32_t picked, const SlotIndices& matches);
    // Some won slot wins all: the rest of the grid opens without a pick.
    static bool hasWinAll(const Slots& slots, const SlotIndices& winnings);

    // Wheels, reels, auto-picks and random numbers may pay one slot again (a wheel can land twice
    // on one sector); the pick rounds apply a slot at most once.
    static bool isMultiPickBoxClaimAllowed(GenericBonusGameType type);
    // The won slots to apply now, in their order: those not yet claimed, into `toApply` (which
    // keeps its room).
    static void boxesToApply(const SlotIndices& winnings, const std::vector<bool>& claimed, SlotIndices& toApply);
    // After applying a slot: it is claimed when the round applies a slot at most once.
    static void claimBox(GenericBonusGameType type, int32_t slot, std::vector<bool>& claimed);

    // A won box's rewards at the bet, and its effect on the round's counters.
    static void applyBox(int64_t bet, const BonusGameBox& box, GenericBonusGameOutput& output,
                         BonusRoundRewardValues& values);
    // A won box with a jackpot pays the source's current amount (whatever its index), which then
    // restarts. The amount paid, 0 for a box without a jackpot.
    static int64_t applyJackpot(int32_t levelId, const BonusGameBox& box, GenericBonusGameOutput& output,
                                IBonusJackpotSource& source);

    // After a pick's winnings are applied: the round is over. `allBoxesOpened` is true when no
    // slot is closed, `hasMatch` when the pick completed a match.
    static bool checkEndCondition(GenericBonusGameType type, const BonusRoundRewardValues& values,
                                  bool allBoxesOpened, bool hasMatch);
    // The end of a round: the collected outcome multiplier, then one more round played.
    static void finishRound(const BonusRoundRewardValues& values, GenericBonusGameOutput& output);

    // The multiplier counter shows when the round carries a multiplier or one of its boxes has one.
    static bool shouldShowOutcomeMultiplierHUD(const GenericBonusGameData& round, const BonusRoundRewardValues& values);
    // The round a won "LevelUp" box named, or -1: the game ends.
    static int32_t getNextRoundToPlay(const GenericBonusGameOutput& output);
};
