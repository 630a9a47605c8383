/*
 * Plays single rounds with chosen slots and checks when they end, what they pay and what they hand
 * to the next round. ScriptedRound ties a BonusRoundPlay to the output and jackpot it works on,
 * and its pickAll takes the place of random draws. Box coins reach the output during the picks,
 * but a collected outcome multiplier is applied only by finish(), so its effect has to be read
 * after that call. The last tests call BonusRoundRules directly for the multiplier counter,
 * carried values and the jackpot.
 */
#include <string>
#include <utility>
#include <vector>

#include "BonusPlayTestSupport.h"
#include "bonusengine/rules/BonusRoundRules.h"
#include "bonusengine/simulation/BonusRoundPlay.h"

namespace {

constexpr int64_t kBet = 100;

// A round played with the picks a test chooses, slot by slot; it keeps its own copy of the round.
class ScriptedRound {
public:
    // `play` is built from the member `round` and not from `definition`, which has been moved from
    // by then.
    explicit ScriptedRound(GenericBonusGameData definition)
        : round(std::move(definition)), play(round, kBet, 4, output, jackpot) {}

    // Picks each slot in turn; the pick after which the round was over (1-based), or 0.
    int pickAll(const std::vector<int32_t>& slots) {
        for (size_t i = 0; i < slots.size(); ++i) {
            // Slots after the one that ends the round are not picked, so a result below the list's
            // length means the round ended early.
            if (play.pick(slots[i])) return static_cast<int>(i) + 1;
        }
        return 0;
    }
    int64_t coins() const { return output.getBonusGameReward().coins; }

    // `play` must stay the last of these members: they are built in the order of declaration, and
    // its constructor is given the other three.
    GenericBonusGameData round;
    GenericBonusGameOutput output;
    FixedJackpotSource jackpot{{5000}};
    BonusRoundPlay play;
};

class BonusRoundRulesTest : public BonusLogicTest {
protected:
    // Returns a copy, since the parsed list is a temporary that is gone when the call ends.
    GenericBonusGameData first(const std::string& text) { return parse(text).front(); }
    GenericBonusGameData firstOfFixture(const std::string& name) { return first(fixture(name)); }
};

// The extra-pick row has 3 picks, uses 3 and gains 1, so the fourth pick ends it with 7 - 4 = 3
// slots closed. Until-over rounds start at 0 picks and count down below it: five picks leave -5,
// and only the second completing box ends them. The wheel that lands twice on sector 0 has opened
// one of its two sectors, so one still counts as closed.
TEST_F(BonusRoundRulesTest, EachRoundTypeEndsByItsOwnCondition) {
    // Slots: PlayerPicks.json 0-1 pay 1x, 2 pays 2.5x, 3-4 gems, 5 an extra pick, 6 the
    // multiplier; PlayerPicksUntilRoundOver.json 0-3 pay 1x, 4 pays 3x, 5-6 complete the round.
    const struct Case {
        const char* name;
        GenericBonusGameData round;
        std::vector<int32_t> picks;
        int endsAfter;  // 0: still going after the last pick
        int32_t picksLeft;
        int32_t closedLeft;
    } cases[] = {
        {"three picks end on the third with boxes closed", firstOfFixture("PlayerPicks.json"), {0, 2, 3}, 3, 0, 4},
        {"an extra pick on the last pick goes on", firstOfFixture("PlayerPicks.json"), {0, 2, 5, 1}, 4, 0, 3},
        {"extra picks 2 found on the last pick give two more",
         first(game({picks(2, R"([{"BetMultiplier": 1, "Instances": 4}, {"ExtraPicks": 2}])")})), {0, 4, 1, 2}, 4, 0,
         1},
        {"until-over goes below zero picks and ends at the second completing box",
         firstOfFixture("PlayerPicksUntilRoundOver.json"), {0, 1, 2, 5, 6}, 5, -5, 2},
        {"until-over goes on after the first completing box", firstOfFixture("PlayerPicksUntilRoundOver.json"),
         {5, 0, 1, 2, 3, 4}, 0, -6, 1},
        {"random number ends when its retries are used", firstOfFixture("RandomNumber.json"), {1}, 1, 0, 2},
        {"a wheel of two spins may land twice on one sector",
         first(game({wheel(2, R"([{"BetMultiplier": 3}, {"BetMultiplier": 1}])")})), {0, 0}, 2, 0, 1},
        {"a vertical reel of two spins ends after the second", firstOfFixture("VerticalWheelSpin.json"), {0, 3}, 2, 0,
         3},
        {"an auto-pick ends on its picks", firstOfFixture("AutoPick.json"), {0, 4, 1}, 3, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRound round(c.round);
        EXPECT_EQ(round.pickAll(c.picks), c.endsAfter);
        EXPECT_EQ(round.play.getValues().picksLeft, c.picksLeft);
        EXPECT_EQ(round.play.getClosedCount(), c.closedLeft);
    }
}

TEST_F(BonusRoundRulesTest, AWheelPaysASectorEachTimeItLandsThereButAPickRoundAppliesASlotOnce) {
    ScriptedRound landings(first(game({wheel(2, R"([{"BetMultiplier": 3}, {"BetMultiplier": 1}])")})));
    landings.pickAll({0, 0});
    // Both landings on the 3x sector pay: 2 x 3 x 100.
    EXPECT_EQ(landings.coins(), 600);

    // A win-all applies each slot not applied before, once: slot 0 paid on the first pick.
    ScriptedRound winAll(first(game({picks(3, R"([{"BetMultiplier": 1, "Instances": 2}, {"BetMultiplier": 2},
                                               {"WinAll": true}])")})));
    // The first pick pays 100 for slot 0. The win-all in slot 3 then applies slots 1 and 2 for 100
    // + 200 and skips slot 0, and with no slot closed the round ends although one of its three
    // picks is unused.
    EXPECT_EQ(winAll.pickAll({0, 3}), 2) << "every slot is open";
    EXPECT_EQ(winAll.coins(), 100 + 100 + 200);
    EXPECT_EQ(winAll.play.getClosedCount(), 0);
}

TEST_F(BonusRoundRulesTest, AMatchWinsTheMatchedBoxOnceEnoughCopiesAreFound) {
    // A needs 2 of its 2 copies (slots 0, 1), B 3 of its 3 (slots 2, 3, 4).
    const GenericBonusGameData matches =
        first(game({round("PlayerMatches", R"("PlayerMatches": 2)",
                          R"([{"BetMultiplier": 1, "Instances": 2},
                              {"BetMultiplier": 5, "PlayerMatches": 3, "Instances": 3}])")}));
    // After slots 0, 2 and 3 there is one copy of A and two of B. Slot 1 then completes A for 100,
    // or slot 4 completes B for 500. Two copies of B are not enough, so the box's own 3 takes
    // precedence over the round's 2.
    const struct {
        int32_t last;
        int64_t coins;
    } endings[] = {{1, 100}, {4, 500}};
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.last);
        ScriptedRound match(matches);
        // Taken before the first pick, because the check is that the number does not change,
        // whatever it starts at.
        const int32_t picksAtEntry = match.play.getValues().picksLeft;
        EXPECT_EQ(match.pickAll({0, 2, 3}), 0);
        // Uncovered boxes pay nothing until a match, and then only the matched box pays, once.
        EXPECT_EQ(match.coins(), 0);
        EXPECT_FALSE(match.play.hasMatch());
        EXPECT_TRUE(match.play.pick(ending.last));
        EXPECT_TRUE(match.play.hasMatch());
        EXPECT_EQ(match.coins(), ending.coins);
        EXPECT_EQ(match.play.getValues().picksLeft, picksAtEntry) << "a match round counts no picks";
    }

    ScriptedRound single(first(game({BonusLogicTest::round(
        "PlayerMatches", R"("PlayerMatches": 1)", R"([{"BetMultiplier": 2, "Instances": 2}, {"Gems": 1}])")})));
    // With one copy needed, the first box uncovered is already a match and ends the round at 2 x
    // 100.
    EXPECT_EQ(single.pickAll({1}), 1);
    EXPECT_EQ(single.coins(), 200);
}

TEST_F(BonusRoundRulesTest, AnOutcomeMultiplierIsCollectedAndAppliedAtTheRoundsEnd) {
    ScriptedRound round(firstOfFixture("PlayerPicks.json"));
    // Slots 0 and 2 pay 100 + 250, and slot 6 adds no coins; its multiplier stays aside until
    // finish() doubles the 350 to 700.
    EXPECT_EQ(round.pickAll({0, 6, 2}), 3);
    EXPECT_EQ(round.coins(), 350);
    round.play.finish();
    EXPECT_EQ(round.coins(), 700);
    EXPECT_EQ(round.output.getRoundsPlayed(), 1);

    // In a match round the multiplier box is won when uncovered, without a match.
    ScriptedRound match(firstOfFixture("PlayerMatches.json"));
    EXPECT_EQ(match.pickAll({10, 0, 1, 2}), 4);
    match.play.finish();
    EXPECT_EQ(match.coins(), 200);
}

TEST_F(BonusRoundRulesTest, TheNextRoundIsTheOneALevelUpBoxNamed) {
    const std::vector<GenericBonusGameData> rounds = parse(fixture("LevelUpChain.json"));
    const struct {
        int32_t pick;
        int32_t next;
    } cases[] = {{0, -1}, {2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pick);
        ScriptedRound round(rounds[0]);
        EXPECT_EQ(round.pickAll({c.pick}), 1);
        // The index is read after finish(), as the next round is chosen at that point, so
        // finishing must not clear it. Slot 0 names no round and gives -1; slot 2 names round 1.
        round.play.finish();
        EXPECT_EQ(BonusRoundRules::getNextRoundToPlay(round.output), c.next);
    }
}

TEST_F(BonusRoundRulesTest, TheMultiplierCounterShowsOnlyWhenTheRoundHasOrCarriesAMultiplier) {
    const GenericBonusGameData withBox = firstOfFixture("PlayerPicks.json");
    const GenericBonusGameData without = firstOfFixture("AutoPick.json");
    BonusRoundRewardValues values;
    EXPECT_TRUE(BonusRoundRules::shouldShowOutcomeMultiplierHUD(withBox, values));
    EXPECT_FALSE(BonusRoundRules::shouldShowOutcomeMultiplierHUD(without, values));
    // A multiplier carried in from an earlier round is enough to show the counter, even though no
    // box of this round has one.
    values.outcomeMultiplier = 2.0f;
    EXPECT_TRUE(BonusRoundRules::shouldShowOutcomeMultiplierHUD(without, values));
}

TEST_F(BonusRoundRulesTest, ARoundStartsWithWhatThePreviousRoundCarried) {
    GenericBonusGameOutput output;
    BonusGameBox carrier;
    carrier.nextRoundPicks = 2;
    carrier.nextRoundOutcomeMultiplier = 3.0f;
    carrier.levelUp = 1;
    output.applyAward(kBet, carrier);
    const GenericBonusGameData round = firstOfFixture("PlayerPicksUntilRoundOver.json");
    // This round brings no picks of its own, so the 2 picks come entirely from the carrier, while
    // the 2 completing boxes come from the round's definition. The output is changed as well:
    // carried picks are taken out, so a later round cannot receive them again.
    const BonusRoundRewardValues values = BonusRoundRules::enterRound(round, output);
    EXPECT_EQ(values.picksLeft, 2);
    EXPECT_EQ(values.totalPicks, 2);
    EXPECT_FLOAT_EQ(values.outcomeMultiplier, 3.0f);
    EXPECT_EQ(values.completesRoundLeft, 2);
    EXPECT_EQ(values.currentPick, 1);
    EXPECT_EQ(BonusRoundRules::getNextRoundToPlay(output), -1) << "entering clears the round to play next";
    EXPECT_EQ(output.getAndResetNextRoundPicks(), 0);
}

TEST_F(BonusRoundRulesTest, AJackpotBoxPaysTheSourcesAmountWhateverItsIndexAndRestartsIt) {
    BonusGameBox box;
    GenericBonusGameOutput output;
    FixedJackpotSource source({7000});
    // A box without a jackpot index returns 0 and must not restart the jackpot.
    EXPECT_EQ(BonusRoundRules::applyJackpot(4, box, output, source), 0);
    EXPECT_EQ(source.restarts, 0);
    box.bonusReward.jackpotIndex = 3;
    // Index 3 is won at level 4 and still pays the 7000 the source reports; the amount is both
    // returned and added to the output.
    EXPECT_EQ(BonusRoundRules::applyJackpot(4, box, output, source), 7000);
    EXPECT_EQ(output.getBonusGameReward().coins, 7000);
    EXPECT_EQ(source.restarts, 1);

    // This source has an amount to pay but reports that no jackpot is configured, so the refusal
    // must come from asking it that first.
    FixedJackpotSource none({1}, false);
    engine::testing::expectViolation([&] { BonusRoundRules::applyJackpot(4, box, output, none); },
                                     "jackpot is not configured for this level");
}

}  // namespace
