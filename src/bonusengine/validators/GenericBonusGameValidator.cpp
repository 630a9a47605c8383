/*
 * Checks a list of rounds in stages: each round by itself, then the last round, then the rules of
 * transition or ordinary games, then the pick sequences, and finally the level-up targets. The
 * pick walk is a recursion: explore() skips a state it has seen, explorePlayerPicks() plays one
 * round as greedily as it can and hands the carried picks back to explore() for the rounds that
 * may follow. One set of seen states is shared by a whole walk, and the boxes are sorted once
 * before it starts. Nothing is kept between two validations.
 */
#include "bonusengine/validators/GenericBonusGameValidator.h"

#include <algorithm>
#include <string>

#include "core/ConfigRule.h"

namespace {

// A multiplier at or below this counts as not set, so a rounding residue does not pass for a
// reward.
constexpr float kFloatEpsilon = 1.1920929e-7f;

// Counts which settings are present, not their amounts: a box with 500 gems and 2 extra picks
// counts 2. Rubies are left out because validateRoundData() refuses them on their own. A new
// reward or property must be added to the list, or the limit of 3 will not see it.
int64_t countRewardsAndProperties(const BonusGameBox& box) {
    const BonusGameBoxReward& bonus = box.bonusReward;
    const TransitionBoxReward& transition = box.transitionReward;
    const bool counted[] = {
        transition.multiplier > 0,
        transition.freeSpinCount > 0,
        transition.xpMultiplier > 0,
        !transition.gameMode.empty(),
        bonus.jackpotIndex > 0,
        bonus.betMultiplier > kFloatEpsilon,
        bonus.gems > 0,
        box.levelUp > 0,
        box.nextRoundOutcomeMultiplier > kFloatEpsilon,
        box.nextRoundPicks > 0,
        box.outcomeMultiplier > kFloatEpsilon,
        box.extraPicks > 0,
        box.winAll,
        box.completesRound,
    };
    return std::count(std::begin(counted), std::end(counted), true);
}

// Counts rewards only, so properties are free: a wheel box with 50 gems that also completes the
// round counts 1. A box with nothing but an outcome multiplier counts 0 and does not meet the rule
// of exactly one reward.
int64_t countWeightedRewards(const BonusGameBox& box) {
    const BonusGameBoxReward& bonus = box.bonusReward;
    const TransitionBoxReward& transition = box.transitionReward;
    const bool counted[] = {
        bonus.betMultiplier > 0.0f,   bonus.gems > 0,           bonus.jackpotIndex > 0,
        transition.freeSpinCount > 0, transition.multiplier > 0, transition.xpMultiplier > 0,
        !transition.gameMode.empty(),
    };
    return std::count(std::begin(counted), std::end(counted), true);
}

// `typeName` only goes into the message. A weight of 0 is refused as well as one above 1.
void checkWeightOne(const BonusGameBox& box, const char* typeName) {
    CONFIG_RULE(box.weight == 1,
                std::string("'Weight' parameter !=1 doesn't make any sense in '") + typeName + "' mode");
}

void validatePlayerMatchesBoxes(const GenericBonusGameData& round) {
    std::vector<const BonusGameBox*> outcomeMultiplierBoxes;
    for (const BonusGameBox& box : round.boxes) {
        CONFIG_RULE(box.playerMatches > 0, "'PlayerMatches' should be positive value");
        CONFIG_RULE(!(box.extraPicks > 0), "'Box' shouldn't contain extrapicks for game type PlayerMatches");
        checkWeightOne(box, "PlayerMatches");
        if (box.outcomeMultiplier > kFloatEpsilon) {
            // Set aside for the stricter second pass below; these boxes are exempt from the
            // comparison with `instances`.
            outcomeMultiplierBoxes.push_back(&box);
        } else {
            // The matches must be there to be found: 3 matches with 2 instances could never be
            // completed.
            CONFIG_RULE(box.playerMatches <= box.instances,
                        "'PlayerMatches' cannot be bigger then 'Instances' for Non-OutComeMultiplier Boxes");
        }
    }
    for (const BonusGameBox* box : outcomeMultiplierBoxes) {
        CONFIG_RULE(box->instances == 1, "'OutComeMultiplier' Box should not have more than 1 Instance");
        // A default box with the same multiplier stands for "nothing else set". The comparison
        // covers whatever BonusGameBox's operator== compares, so a field added there is checked
        // here without a change.
        BonusGameBox plain;
        plain.outcomeMultiplier = box->outcomeMultiplier;
        CONFIG_RULE(*box == plain, "'PlayerMatches' box with 'OutcomeMultiplier' cannot have any other rewards");
    }
}

void validateUntilRoundOverBoxes(const GenericBonusGameData& round) {
    int64_t completingInstances = 0;
    for (const BonusGameBox& box : round.boxes) {
        CONFIG_RULE(!(box.extraPicks > 0), "'Box' shouldn't contain extrapicks for game type PickUntilRoundOver");
        checkWeightOne(box, "PlayerPicksUntilRoundOver");
        if (box.completesRound) {
            // Instances count, not declarations: two completing boxes with 2 and 1 instances give
            // 3, which meets a threshold of 3 but not of 4.
            completingInstances += box.instances;
        }
    }
    CONFIG_RULE(completingInstances >= round.completesRoundThreshold,
                "'PlayerPicksUntilRoundOver' game should have minimum of one 'CompletesRound' box. If "
                "'CompletesRoundThreshold' property is mentioned in config then number of boxes with 'CompletesRound' "
                "should be >= the value of 'CompletesRoundThreshold'");
}

void validateWeightedBoxes(const GenericBonusGameData& round) {
    int64_t totalWeight = 0;
    int64_t selectableInstances = 0;
    for (const BonusGameBox& box : round.boxes) {
        totalWeight += box.weight;
        // A box of weight 0 is never drawn, so its instances cannot serve a pick. With 5 instances
        // at weight 0 and 3 at weight 2, a round of 3 picks passes and one of 4 does not. Whether
        // a box allows reselection plays no part in this count.
        if (box.weight >= 1) {
            selectableInstances += box.instances;
        }
    }
    CONFIG_RULE(totalWeight > 0, "All the boxes in the round have '0' weight. No one of them can be selected");
    CONFIG_RULE(selectableInstances >= round.playerPicks,
                "'PlayerSpins' is bigger then non-zero-weighted boxes count. Round is missconfigured");
    for (const BonusGameBox& box : round.boxes) {
        CONFIG_RULE(countWeightedRewards(box) == 1,
                    "Wheel Based games and Random Number games supports only 1 reward per item (box)");
    }
}

}  // namespace

// The empty check has to come first, since rounds.back() needs at least one round.
void GenericBonusGameValidator::validateGenericBonusGame(const Rounds& rounds, bool isTransition) {
    CONFIG_RULE(!rounds.empty(), "no rounds defined");
    for (const GenericBonusGameData& round : rounds) {
        validateRoundData(round);
    }
    validateLastRoundBoxes(rounds.back().boxes);
    if (isTransition) {
        validateTransitionBonusGame(rounds);
    } else {
        validateNonTransitionBonusGame(rounds);
    }
    // The walk starts in round 0 with nothing carried, so a first round of a pick-count type needs
    // picks of its own.
    exploreGameRound(rounds, 0, 0);
    // Last, so that pick rounds keep the exploration's own finding; the other types are not
    // explored, and a next round behind them would freeze the game or fail only in play.
    validateLevelUpTargets(rounds);
}

void GenericBonusGameValidator::validateRoundData(const GenericBonusGameData& round) const {
    const Boxes& boxes = round.boxes;
    // Compares each pair once, by starting `j` behind `i`.
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            CONFIG_RULE(!(boxes[i] == boxes[j]),
                        "'Boxes should be distinct in round def. Use 'Instances' instead of repetitive declaration");
        }
    }
    for (const BonusGameBox& box : boxes) {
        CONFIG_RULE(!(box.bonusReward.rubies > 0), "'Rubies' reward is not supported at the moment and shouldn't be set");
        CONFIG_RULE(countRewardsAndProperties(box) <= 3, "A Box cannot have more than 3 in total of rewards and properties");
    }
    // There is no default case: a type added to the enum without a case here gets only the common
    // checks above.
    switch (round.gameType) {
        case GenericBonusGameType::PlayerPicks:
            for (const BonusGameBox& box : boxes) {
                CONFIG_RULE(box.extraPicks <= round.getBoxesCount(),
                            "'extraPicks' amount cannot be bigger then boxes into the round");
                checkWeightOne(box, "PlayerPicks");
            }
            break;
        case GenericBonusGameType::PlayerMatches:
            validatePlayerMatchesBoxes(round);
            break;
        case GenericBonusGameType::PlayerPicksUntilRoundOver:
            validateUntilRoundOverBoxes(round);
            break;
        // Unlike PlayerPicks, this case does not call checkWeightOne(), so auto-pick boxes may
        // differ in weight.
        case GenericBonusGameType::AutoPick:
            for (const BonusGameBox& box : boxes) {
                CONFIG_RULE(box.extraPicks <= round.getBoxesCount(),
                            "'extraPicks' amount cannot be bigger then selectable boxes into the round");
            }
            break;
        case GenericBonusGameType::WheelSpin:
        case GenericBonusGameType::VerticalWheelSpin:
        case GenericBonusGameType::RandomNumber:
            validateWeightedBoxes(round);
            break;
    }
}

// These three settings act on a later round, and none follows the last one. The check does not
// depend on the round's type.
void GenericBonusGameValidator::validateLastRoundBoxes(const Boxes& boxes) const {
    for (const BonusGameBox& box : boxes) {
        CONFIG_RULE(box.levelUp == 0, "Last round boxes cannot have LevelUp");
        CONFIG_RULE(box.nextRoundPicks == 0, "Last round boxes cannot have NextRoundPicks");
        CONFIG_RULE(box.nextRoundOutcomeMultiplier == 0.0f, "Last round boxes cannot have NextRoundOutcomeMultiplier");
    }
}

void GenericBonusGameValidator::validateNonTransitionBonusGame(const Rounds& rounds) {
    for (const GenericBonusGameData& round : rounds) {
        for (const BonusGameBox& box : round.boxes) {
            CONFIG_RULE(!box.transitionReward.isConfigured(),
                        "Box is configured for transitions. Cannot be used in generic Bonus Game");
        }
    }
}

void GenericBonusGameValidator::validateTransitionBonusGame(const Rounds& rounds) {
    int64_t carriedPicksMax = 0;
    int roundsWithGameMode = 0;
    for (const GenericBonusGameData& round : rounds) {
        int64_t gameModeBoxesInRound = 0;
        // Adds the largest `nextRoundPicks` seen on a box of any earlier round, not their sum. If
        // round 0 has a box with 2 and round 1 has 1 pick of its own, round 1 can reach 3. It is
        // read before this round's boxes raise the value, because their picks are for later
        // rounds.
        int64_t maximumPicks = int64_t{round.playerPicks} + carriedPicksMax;
        bool hasExtraPicks = false;
        for (const BonusGameBox& box : round.boxes) {
            CONFIG_RULE(box.bonusReward.rubies == 0 && box.bonusReward.gems == 0,
                        "Transitions support only boxes with Jackpot & coins");
            if (!box.transitionReward.gameMode.empty()) {
                CONFIG_RULE(box.extraPicks == 0, "Box with 'Game Mode' reward should not have extra picks");
                CONFIG_RULE(!box.allowReselection,
                            "Box with 'Game Mode' reward should always have 'AllowReselection' flag set and it should "
                            "be 'false'");
                // Two instances of one box can both be opened, so they weigh as much as two
                // separate boxes.
                gameModeBoxesInRound += box.instances;
            }
            if (box.extraPicks > 0) {
                hasExtraPicks = true;
            }
            carriedPicksMax = std::max<int64_t>(carriedPicksMax, box.nextRoundPicks);
        }
        // Adding one is enough whatever the extra picks amount to, since the rule below only asks
        // whether the maximum reaches 2: a round with a single pick gets there with one more.
        if (hasExtraPicks) {
            ++maximumPicks;
        }
        // Prevents two game modes from being won in one round. Two such boxes with one pick pass,
        // and so does one such box with three picks.
        CONFIG_RULE(!(gameModeBoxesInRound >= 2 && maximumPicks >= 2),
                    "Only 1 box with 'GameMode' can be defined when maximum picks that can be achieved in round is "
                    "greater than 1");
        if (gameModeBoxesInRound >= 1) {
            ++roundsWithGameMode;
        }
    }
    CONFIG_RULE(roundsWithGameMode < 2, "Only 1 round should award 'GameMode' rewards");
    // The slot enters a free-spin mode with what the game hands over, so every box a play can
    // end on hands something over: its own count, or a multiplier or game mode for the mode the
    // trigger names. Boxes that only lead on to more picks are never the last one taken.
    for (const GenericBonusGameData& round : rounds) {
        for (const BonusGameBox& box : round.boxes) {
            const bool leadsOn = box.extraPicks > 0 || box.levelUp > 0 || box.nextRoundPicks > 0;
            CONFIG_RULE(leadsOn || box.transitionReward.isConfigured(),
                        "A box of a transition game must hand over 'FreeSpinCountProperty' (or "
                        "'MultiplierProperty', 'XPMultiplierProperty', 'GameMode')");
        }
    }
}

// Rounds are counted from 0, and 0 itself means no level-up. In a game of 3 rounds a box in round
// 0 may name 1 or 2, a box in round 1 only 2; a negative value is refused too.
void GenericBonusGameValidator::validateLevelUpTargets(const Rounds& rounds) const {
    const int roundCount = static_cast<int>(rounds.size());
    for (int r = 0; r < roundCount; ++r) {
        for (const BonusGameBox& box : rounds[r].boxes) {
            CONFIG_RULE(box.levelUp == 0 || (box.levelUp > r && box.levelUp < roundCount),
                        "'LevelUp' " + std::to_string(box.levelUp) + " of a box in round " + std::to_string(r) +
                            " must name a later round, below " + std::to_string(roundCount));
        }
    }
}

// ---- Pick exploration ----------------------------------------------------------------------------

GenericBonusGameValidator::Rounds GenericBonusGameValidator::sortedByNextRoundPicks(const Rounds& rounds) {
    // Sorts a copy, so the caller's rounds keep their order. The largest `nextRoundPicks` come
    // first because explorePlayerPicks() spends its remaining picks from the front of the list.
    Rounds sorted = rounds;
    for (GenericBonusGameData& round : sorted) {
        // Stable: the intermediate checks walk boxes in this order, so equal values keep file order.
        std::stable_sort(round.boxes.begin(), round.boxes.end(), [](const BonusGameBox& a, const BonusGameBox& b) {
            return a.nextRoundPicks > b.nextRoundPicks;
        });
    }
    return sorted;
}

void GenericBonusGameValidator::exploreGameRound(const Rounds& rounds, int roundIndex, int carriedPicks) {
    Explored explored;
    explore(sortedByNextRoundPicks(rounds), roundIndex, carriedPicks, explored);
}

// Walks the boxes in the order given, without sorting; the largest carry is found only if the
// caller passes rounds sorted as by sortedByNextRoundPicks().
void GenericBonusGameValidator::exploreGameRoundPlayerPicks(const Rounds& rounds, int roundIndex, int carriedPicks) {
    Explored explored;
    explorePlayerPicks(rounds, roundIndex, carriedPicks, explored);
}

void GenericBonusGameValidator::explore(const Rounds& sortedRounds, int roundIndex, int carriedPicks,
                                        Explored& explored) {
    // emplace() reports false for a pair already in the set. The rounds do not change during a
    // walk, so the same round with the same carried picks would only repeat the same checks.
    if (explored.emplace(roundIndex, carriedPicks).second) {
        explorePlayerPicks(sortedRounds, roundIndex, carriedPicks, explored);
    }
}

void GenericBonusGameValidator::explorePlayerPicks(const Rounds& rounds, int roundIndex, int carriedPicks,
                                                   Explored& explored) {
    // Must stand before the access to rounds[roundIndex], as the index may come straight from a
    // box's level-up.
    CONFIG_RULE(roundIndex >= 0 && roundIndex < static_cast<int>(rounds.size()), "level out of range");
    const GenericBonusGameData& round = rounds[roundIndex];
    // The walk ends at a round of another type and does not go on to the rounds behind it.
    if (!isPickCountGameType(round.gameType)) {
        return;
    }
    const bool isLastRound = roundIndex + 1 == static_cast<int>(rounds.size());
    const int64_t boxesCount = round.getBoxesCount();
    // Summed in 64 bits: the carried picks may be as high as INT32_MAX, and adding the round's own
    // would overflow an int.
    int64_t roundPicks = int64_t{carriedPicks} + round.playerPicks;
    int64_t openedBoxes = 0;
    int64_t nextRoundPicksSum = 0;
    std::set<int> levelsToExplore;
    std::set<int> levelsExplored;

    CONFIG_RULE(roundPicks > 0, "no picks defined for this round");
    CONFIG_RULE(roundPicks <= boxesCount, "when round started, picks are bigger than boxes that can be selected");
    CONFIG_RULE(!round.boxes.empty(), "no boxes defined for this round");

    // Picks still to be made must fit the boxes still closed; it is called after each step because
    // both sides change.
    const auto checkPicks = [&] {
        CONFIG_RULE(roundPicks <= boxesCount - openedBoxes, "round picks can get over the total amount of boxes");
    };
    // Opens the boxes with extra picks first, to reach the highest number of picks. With 1 pick
    // and 4 boxes, one granting 2, the round has 2 picks for 3 closed boxes and passes; if it
    // granted 4, 4 picks would face 3 boxes. No test for remaining picks is needed: each step uses
    // one and grants at least one, so the count never drops below its positive start.
    exploreBoxes(round.boxes, &GenericBonusGameValidator::filterExtraPicksNoComplete, [&](const BonusGameBox& box) {
        ++openedBoxes;
        --roundPicks;
        nextRoundPicksSum += box.nextRoundPicks;
        roundPicks += box.extraPicks;
        checkPicks();
    });
    // Spends what is left on boxes that carry picks onward, largest first: with 2 picks and boxes
    // of 3, 2 and 1, the sum grows by 5. Once the picks run out, further boxes add nothing.
    exploreBoxes(round.boxes, &GenericBonusGameValidator::filterNextRoundPicksNoExtraPickAndNoComplete,
                 [&](const BonusGameBox& box) {
                     if (roundPicks > 0) {
                         ++openedBoxes;
                         --roundPicks;
                         nextRoundPicksSum += box.nextRoundPicks;
                     }
                     checkPicks();
                 });
    exploreBoxes(round.boxes, &GenericBonusGameValidator::filterLevelUpBoxes, [&](const BonusGameBox& box) {
        CONFIG_RULE(box.levelUp > roundIndex, "level up should always go up");
        // Only collected here; a set, so a round named by several boxes is visited once.
        levelsToExplore.insert(box.levelUp);
    });
    // The picks carried on are bounded by the boxes' own 32-bit values times the opened boxes,
    // which the instance cap keeps far inside an int.
    const auto carried = [](int64_t picks) { return static_cast<int>(std::min<int64_t>(picks, INT32_MAX)); };
    // Completing boxes were kept out of both passes above and are tried one at a time, on top of
    // the finished sum: a sum of 3 and a box with 2 enter the next round with 5. This must follow
    // those passes, or the sum would be too low.
    exploreBoxes(round.boxes, &GenericBonusGameValidator::filterCompleteBoxes, [&](const BonusGameBox& box) {
        // Outside the last round a completing box leads to the next round here; its level-up, if
        // any, is already in `levelsToExplore`. The value -1 means that no round follows.
        const int next = !isLastRound ? roundIndex + 1 : (box.levelUp > 0 ? box.levelUp : -1);
        if (next >= 0) {
            levelsExplored.insert(next);
            explore(rounds, next, carried(box.nextRoundPicks + nextRoundPicksSum), explored);
        }
    });
    if (!isLastRound) {
        levelsToExplore.insert(roundIndex + 1);
    }
    for (int index : levelsToExplore) {
        // A round entered through a completing box is skipped, because that visit carried at least
        // `nextRoundPicksSum` already.
        if (levelsExplored.insert(index).second) {
            explore(rounds, index, carried(nextRoundPicksSum), explored);
        }
    }
}

// The filter runs on every box, including those it turns down, so the sign checks inside the
// filters cover the whole list.
void GenericBonusGameValidator::exploreBoxes(const Boxes& boxes, BoxFilter filter, const BoxAction& action) const {
    for (const BonusGameBox& box : boxes) {
        if ((this->*filter)(box)) {
            action(box);
        }
    }
}

bool GenericBonusGameValidator::filterExtraPicksBoxes(const BonusGameBox& box) const {
    CONFIG_RULE(box.extraPicks >= 0, "extraPicks can't be negative");
    return box.extraPicks > 0;
}

bool GenericBonusGameValidator::filterNextRoundPicks(const BonusGameBox& box) const {
    CONFIG_RULE(box.nextRoundPicks >= 0, "nextRoundPicks can't be negative");
    return box.nextRoundPicks > 0;
}

// The extra-picks test stands first so that its sign check also runs for completing boxes.
bool GenericBonusGameValidator::filterExtraPicksNoComplete(const BonusGameBox& box) const {
    return filterExtraPicksBoxes(box) && !box.completesRound;
}

// Leaves out boxes with extra picks, since the first pass has already opened them and added their
// `nextRoundPicks`; taking them again would count them twice.
bool GenericBonusGameValidator::filterNextRoundPicksNoExtraPickAndNoComplete(const BonusGameBox& box) const {
    return filterNextRoundPicks(box) && !filterExtraPicksBoxes(box) && !box.completesRound;
}

// Completing boxes are not excluded, so their level-up targets are collected too.
bool GenericBonusGameValidator::filterLevelUpBoxes(const BonusGameBox& box) const {
    CONFIG_RULE(box.levelUp >= 0, "levelUp can't be negative");
    return box.levelUp > 0;
}

bool GenericBonusGameValidator::filterCompleteBoxes(const BonusGameBox& box) const { return box.completesRound; }

bool GenericBonusGameValidator::filterAllBoxes(const BonusGameBox&) const { return true; }
