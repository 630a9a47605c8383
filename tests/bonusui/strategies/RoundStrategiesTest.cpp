/*
 * Plays whole bonus rounds through the pick, match, auto-pick, random-number and wheel strategies
 * and checks how each one ends. A test first fills the fixture's shared round and roundAssets,
 * then calls play to build and start the strategy, and then either picks slots or steps the clock
 * while the strategy draws by itself. Results are read from the delegate's reports, where "goes
 * on" means the round continues and "over" that it ended, and from the coins, round values and
 * executed commands. Tests that play several rounds in a loop call startAt and clear the reports
 * and the outcome on each pass, so that one pass does not count into the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../boxes/ReelBoxScenes.h"
#include "StrategyScenes.h"
#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusengine/random/BonusRandom.h"
#include "bonusengine/strategies/AutoPickStrategy.h"
#include "bonusengine/strategies/CircularWheelSpinStrategy.h"
#include "bonusengine/strategies/PlayerMatchesStrategy.h"
#include "bonusengine/strategies/PlayerPicksStrategy.h"
#include "bonusengine/strategies/PlayerPicksUntilRoundOverStrategy.h"
#include "bonusengine/strategies/RandomNumberStrategy.h"
#include "bonusengine/strategies/VerticalWheelSpinStrategy.h"
#include "bonusengine/ui/CompletesRoundLayer.h"
#include "bonusengine/ui/RoundOverLayer.h"
#include "bonusui/hud/BonusGameHUD.h"

using namespace strategy_scenes;
using State = IBoxElement::eBoxState;

namespace {

class RoundStrategiesTest : public StrategyFixture {
protected:
    // The generator is shared by the whole process, so it is seeded for repeatable draws and reset
    // in the destructor to keep the seed from leaking into other tests.
    RoundStrategiesTest() { BonusRandom::seed(11); }
    ~RoundStrategiesTest() override { BonusRandom::reset(); }

    static BonusGameBox extraPicksBox(int32_t picks) {
        BonusGameBox box = coinBox(1.0f);
        box.extraPicks = picks;
        return box;
    }
    // A one-reel vertical wheel of the reel item scene written as `file`, each spin a second.
    void useReel(const std::string& file) {
        boxAssets.m_csbFile = reel_box_scenes::reelBoxScene().write(file);
        useLooks(1);
        roundAssets.m_gridConfig.m_type = BonusGameGridAssetsConfig::GridType::VERTICAL_WHEEL;
        BonusGameGridReelConfig reel;
        reel.m_spinSpeed = 2.0f;
        reel.m_spinDuration = {1.0f, 1.0f};
        // Assigning the list replaces earlier reels, which keeps the wheel at exactly one reel.
        roundAssets.m_gridConfig.m_reelConfigs = {reel};
    }
    // A random-number grid whose rolling selection settles after a second.
    void useRandomNumberGrid() {
        roundAssets.m_gridConfig.m_type = BonusGameGridAssetsConfig::GridType::RANDOM_ITEM;
        roundAssets.m_gridConfig.m_randomItemConfig.m_boxSwitchInterval = 0.1f;
        roundAssets.m_gridConfig.m_randomItemConfig.m_selectionDuration = 1.0f;
    }
    // Uses one number both for the copies placed and for the matches needed, so a kind is
    // completed only once all its copies are picked.
    static BonusGameBox matchBox(float betMultiplier, int32_t matches) {
        BonusGameBox box = coinBox(betMultiplier, matches);
        box.playerMatches = matches;
        return box;
    }
};

TEST_F(RoundStrategiesTest, APickRoundEndsOnItsLastPickAndRevealsTheClosedBoxes) {
    // The same round is played on a 16:9 and a 4:3 frame; the results must not depend on the
    // layout.
    for (const engine::Size frameSize : {engine::Size(2048, 1152), engine::Size(2048, 1536)}) {
        SCOPED_TRACE(frameSize.height);
        startAt(frameSize);
        delegate.reports.clear();
        outcome = GenericBonusGameOutput{};
        round.boxes = {coinBox(1.0f, 5)};
        round.playerPicks = 3;
        auto strategy = play<PlayerPicksStrategy>();
        ASSERT_NE(strategy, nullptr);
        for (size_t slot : {0u, 1u, 2u}) pick(*strategy, slot);
        EXPECT_EQ(delegate.reports, (std::vector<std::string>{"goes on", "goes on", "over"}));
        EXPECT_EQ(strategy->getRoundValues().picksLeft, 0);
        EXPECT_EQ(coins(), 300);
        // Five boxes less three picks leaves two closed ones, which the end sequence opens without
        // paying: the coins stay at 3 x 100.
        EXPECT_EQ(count(*strategy->getGrid(), State::revealed), 2u);
        EXPECT_EQ(outcome.getRoundsPlayed(), 1);
        // -1 means that no further round was won.
        EXPECT_EQ(strategy->getNextRoundToPlay(), -1);
    }
}

TEST_F(RoundStrategiesTest, ExtraPicksFoundOnTheLastPickGiveMorePicks) {
    round.boxes = {extraPicksBox(2), coinBox(1.0f, 4)};
    round.playerPicks = 1;
    auto strategy = play<PlayerPicksStrategy>();
    ASSERT_NE(strategy, nullptr);
    pick(*strategy, 0);
    // One pick less the one used plus two found is 1 - 1 + 2 = 2. The extra picks have to be added
    // before the end check, or this first pick would already report "over".
    EXPECT_EQ(strategy->getRoundValues().picksLeft, 2);
    pick(*strategy, 1);
    pick(*strategy, 2);
    EXPECT_EQ(delegate.reports, (std::vector<std::string>{"goes on", "goes on", "over"}));
}

TEST_F(RoundStrategiesTest, AWinAllAppliesOnlyTheBoxesNotAppliedBeforeAndChecksNoRoundOver) {
    // The box both completes the round and wins all, so two ways of ending compete on the same
    // pick.
    BonusGameBox winAll = completingBox(1);
    winAll.winAll = true;
    round.boxes = {coinBox(1.0f, 3), winAll};
    round.playerPicks = 3;
    // The round-over screen is configured, so a missing scene cannot be the reason that the
    // round-over check does not run below.
    roundAssets.m_roundOverCsb = endScene("RoundOverScreen.csb");
    auto strategy = play<PlayerPicksStrategy>();
    ASSERT_NE(strategy, nullptr);
    pick(*strategy, 0);
    // The second of three picks ends the round: a win-all does not wait for the remaining pick.
    // Slot 0 was paid before and is skipped, giving 100 + 3 x 100.
    pick(*strategy, 3);
    EXPECT_EQ(coins(), 400);  // slot 0 once, then slots 1 to 3
    EXPECT_EQ(delegate.reports, (std::vector<std::string>{"goes on", "over"}));
    EXPECT_TRUE(executed("CheckAndProcessWinAllCommand"));
    EXPECT_FALSE(executed("CheckAndProcessRoundOverCommand"));
}

TEST_F(RoundStrategiesTest, APickUntilOverRoundGoesOnPastItsFirstCompletingBoxAndEndsAtTheSecond) {
    round.boxes = {completingBox(2), coinBox(1.0f, 3)};
    // Zero picks do not end this kind of round. Only the count of completing boxes does, here two,
    // found in slots 0 and 1.
    round.playerPicks = 0;
    round.completesRoundThreshold = 2;
    roundAssets.m_completesRoundCsb = endScene("CompletesRound.csb");
    auto strategy = play<PlayerPicksUntilRoundOverStrategy>();
    ASSERT_NE(strategy, nullptr);
    pick(*strategy, 2);
    EXPECT_EQ(screensOf<CompletesRoundLayer>(), 0u);
    // A bare tap is used here because pick would run on past the short time in which the screen is
    // up. The frame limit below keeps a screen that never appears from hanging the test.
    ASSERT_TRUE(tap(strategy->getGrid()->getBoxes()[0]));
    for (int frame = 0; frame < 120 && screensOf<CompletesRoundLayer>() == 0; ++frame) harness->step();
    EXPECT_EQ(screensOf<CompletesRoundLayer>(), 1u);  // while its rewards are applied
    harness->stepSeconds(kSettle);
    EXPECT_EQ(screensOf<CompletesRoundLayer>(), 0u);
    EXPECT_EQ(delegate.reports, (std::vector<std::string>{"goes on", "goes on"}));
    pick(*strategy, 1);
    EXPECT_EQ(delegate.reports.back(), "over");
    // Each pick still lowers the count, from 0 to -3 after three picks, without ending the round.
    EXPECT_EQ(strategy->getRoundValues().picksLeft, -3);
}

TEST_F(RoundStrategiesTest, UnderItsHudAPickUntilOverRoundHidesItsPicksAndEndsAtItsSecondCompletingBox) {
    useHud();
    round.boxes = {completingBox(2), coinBox(1.0f, 3)};  // slots C C x x x
    round.playerPicks = 0;
    round.completesRoundThreshold = 2;
    roundAssets.m_completesRoundCsb = endScene("CompletesRoundUnderHud.csb");
    roundAssets.m_roundOverCsb = endScene("RoundOverUnderHud.csb");
    auto strategy = play<PlayerPicksUntilRoundOverStrategy>();
    ASSERT_NE(strategy, nullptr);
    BonusGameHUD* hudNode = strategy->getHUD();
    ASSERT_NE(hudNode, nullptr);
    // The top bar has no picks-left counter, so the count below zero is never seen.
    EXPECT_EQ(hudNode->getNodeForReward(BonusRewardType::Picks), nullptr);
    pick(*strategy, 2);
    EXPECT_EQ(strategy->getRoundValues().picksLeft, -1);

    // The first completing box: its screen is up while the pick is still being applied.
    ASSERT_TRUE(tap(strategy->getGrid()->getBoxes()[0]));
    for (int frame = 0; frame < 120 && screensOf<CompletesRoundLayer>() == 0; ++frame) harness->step();
    EXPECT_EQ(screensOf<CompletesRoundLayer>(), 1u);
    // Commands are still waiting and the second report has not arrived, so the strategy reports a
    // pick only after its screen and rewards are done.
    EXPECT_GT(strategy->getQueuedCommandCount(), 0u);
    EXPECT_EQ(delegate.reports.size(), 1u);
    harness->stepSeconds(kSettle);
    EXPECT_EQ(screensOf<CompletesRoundLayer>(), 0u);
    // The threshold of 2 less the one completing box found leaves 1; the round ends when this
    // reaches 0.
    EXPECT_EQ(strategy->getRoundValues().completesRoundLeft, 1);
    EXPECT_EQ(delegate.reports, (std::vector<std::string>{"goes on", "goes on"}));
    EXPECT_FALSE(executed("CheckAndProcessRoundOverCommand"));  // one found of two needed

    pick(*strategy, 3);
    ASSERT_TRUE(tap(strategy->getGrid()->getBoxes()[1]));
    bool roundOverShown = false;
    // Steps frame by frame up to the fourth report and remembers whether the round-over screen was
    // ever seen, since it may be gone again by the time "over" is reported.
    for (int frame = 0; frame < 600 && delegate.reports.size() < 4; ++frame) {
        harness->step();
        roundOverShown = roundOverShown || screensOf<RoundOverLayer>() > 0;
    }
    EXPECT_TRUE(roundOverShown);
    EXPECT_EQ(delegate.reports, (std::vector<std::string>{"goes on", "goes on", "goes on", "over"}));
    EXPECT_EQ(strategy->getRoundValues().picksLeft, -4);
    EXPECT_EQ(strategy->getRoundValues().completesRoundLeft, 0);
    // Four boxes were opened, slots 2, 0, 3 and 1, and the completing ones pay like the others: 4
    // x 100.
    EXPECT_EQ(coins(), 400);
    EXPECT_EQ(hudNode->getNodeForReward(BonusRewardType::Picks), nullptr);
}

TEST_F(RoundStrategiesTest, AMatchRoundEndsOnTheFirstCompletedMatchWithThatBoxsRewards) {
    const struct {
        size_t lastPick;
        int64_t coins;
    } cases[] = {{1, 100}, {4, 200}};
    // After slots 0, 2 and 3, A has 1 of 2 and B has 2 of 3, so either kind can be finished by one
    // more pick. Slot 1 completes A for 100, slot 4 completes B for 200.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastPick);
        startAt(engine::Size(2048, 1152));
        delegate.reports.clear();
        outcome = GenericBonusGameOutput{};
        round.boxes = {matchBox(1.0f, 2), matchBox(2.0f, 3)};  // slots A A B B B
        auto strategy = play<PlayerMatchesStrategy>();
        ASSERT_NE(strategy, nullptr);
        for (size_t slot : {0u, 2u, 3u}) pick(*strategy, slot);
        EXPECT_TRUE(delegate.reports.empty());
        EXPECT_EQ(coins(), 0);
        pick(*strategy, c.lastPick);
        EXPECT_EQ(delegate.reports, std::vector<std::string>{"over"});
        EXPECT_EQ(coins(), c.coins);
        // A match round is bounded by its matches and not by picks, so the count stays at its
        // starting value after four picks.
        EXPECT_EQ(strategy->getRoundValues().picksLeft, 3);  // never lowered
    }
}

// All three boxes belong to the matched kind. The grey-out command still runs, with nothing to
// work on, and has to finish by itself, otherwise the queue would not empty and "over" would not
// be reported.
TEST_F(RoundStrategiesTest, AMatchOfEveryBoxEndsThoughNoBoxIsLeftToGreyOut) {
    round.boxes = {matchBox(1.0f, 3)};
    auto strategy = play<PlayerMatchesStrategy>();
    ASSERT_NE(strategy, nullptr);
    for (size_t slot : {0u, 1u, 2u}) pick(*strategy, slot);
    EXPECT_EQ(delegate.reports, std::vector<std::string>{"over"});
    EXPECT_TRUE(executed("GreyOutUnmatchedBoxesCommand"));
    EXPECT_EQ(strategy->getQueuedCommandCount(), 0u);
}

TEST_F(RoundStrategiesTest, AnOutcomeMultiplierDoublesTheCoinsAtTheEnd) {
    BonusGameBox doubler = coinBox(1.0f);
    doubler.outcomeMultiplier = 2.0f;
    round.boxes = {doubler, coinBox(1.0f, 2)};
    round.playerPicks = 2;
    auto strategy = play<PlayerPicksStrategy>();
    ASSERT_NE(strategy, nullptr);
    // The multiplier display is wanted as soon as a box of the round carries an outcome
    // multiplier, before that box is picked.
    EXPECT_TRUE(strategy->shouldShowOutcomeMultiplierHUD());
    pick(*strategy, 0);
    // Picking the doubler pays its plain 100; the factor is held back until the end. The last pick
    // brings the total to 200, and doubling that whole sum gives 400.
    EXPECT_EQ(coins(), 100);
    pick(*strategy, 1);
    EXPECT_EQ(delegate.reports.back(), "over");
    EXPECT_EQ(coins(), 400);
}

TEST_F(RoundStrategiesTest, AWonLevelUpNamesTheNextRound) {
    BonusGameBox levelUp = coinBox(1.0f);
    levelUp.levelUp = 2;
    round.boxes = {levelUp, coinBox(1.0f)};
    round.playerPicks = 1;
    auto strategy = play<PlayerPicksStrategy>();
    ASSERT_NE(strategy, nullptr);
    // The level-up counts only once its box has been picked; until then the round names no
    // successor.
    EXPECT_EQ(strategy->getNextRoundToPlay(), -1);
    pick(*strategy, 0);
    EXPECT_EQ(strategy->getNextRoundToPlay(), 2);
}

TEST_F(RoundStrategiesTest, ARoundWithoutAHudQueuesNoHint) {
    round.boxes = {coinBox(1.0f, 2)};
    auto strategy = play<PlayerPicksStrategy>();
    ASSERT_NE(strategy, nullptr);
    pick(*strategy, 0);
    // Looks for the word in the command names, so a hint command of any kind fails the test and is
    // named in the message.
    for (const std::string& name : executed()) EXPECT_EQ(name.find("Hint"), std::string::npos) << name;
}

TEST_F(RoundStrategiesTest, AnAutoPickRoundWithNothingToStartItDrawsByItselfUntilItsPicksAreUsed) {
    // Without a HUD, or with one that has neither a spin button nor a start-spin hint.
    for (const bool withHud : {false, true}) {
        SCOPED_TRACE(withHud);
        startAt(engine::Size(2048, 1152));
        delegate.reports.clear();
        outcome = GenericBonusGameOutput{};
        if (withHud) useHud();
        fixedRound = useFixedRound(3);
        ASSERT_NE(fixedRound, nullptr);
        useLooks(3);
        round.boxes = {coinBox(1.0f), coinBox(2.0f), coinBox(3.0f)};
        // With reselection allowed a box stays in the draw after it was drawn, so both draws have
        // all three boxes to choose from.
        for (BonusGameBox& box : round.boxes) box.allowReselection = true;
        roundAssets.m_boxesPerIndex.assign(3, 1);
        round.playerPicks = 2;
        const std::string selfDraw =
            "BonusGameEngine : nothing starts this round's draw (no HUD, spin button or start-spin hint): it draws "
            "by itself";
        // The log lines of an earlier pass are still counted, so only the difference from this
        // baseline belongs to the current round.
        const size_t linesBefore = crashLines(selfDraw);
        auto strategy = play<AutoPickStrategy>();
        ASSERT_NE(strategy, nullptr);
        roundAssets.m_boxesPerIndex.assign(3, 1);
        // Steps in whole seconds until both reports are in, with a limit of 30 so that a round
        // that never draws fails instead of hanging.
        for (int second = 0; second < 30 && delegate.reports.size() < 2; ++second) harness->stepSeconds(1.0);
        EXPECT_EQ(delegate.reports, (std::vector<std::string>{"goes on", "over"}));
        // Which boxes are drawn is left open, so the test asks only for some coins: two draws
        // could give anything from 200 to 600.
        EXPECT_GT(coins(), 0);
        EXPECT_EQ(crashLines(selfDraw) - linesBefore, 2u);  // once a draw
    }
}

TEST_F(RoundStrategiesTest, AnAutoPickRoundWithNothingLeftToDrawEndsAsIfItsPicksWereUsed) {
    fixedRound = useFixedRound(2);
    ASSERT_NE(fixedRound, nullptr);
    useLooks(2);
    round.boxes = {coinBox(1.0f), coinBox(2.0f)};
    // A weight of zero takes a box out of the draw, so here no box can be chosen although two
    // picks remain.
    for (BonusGameBox& box : round.boxes) box.weight = 0;
    round.playerPicks = 2;
    auto strategy = play<AutoPickStrategy>();
    ASSERT_NE(strategy, nullptr);
    harness->stepSeconds(kSettle);
    // A single "over" without a "goes on" before it: the unused picks are not reported one by one.
    // The round still counts as played.
    EXPECT_EQ(delegate.reports, std::vector<std::string>{"over"});
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(outcome.getRoundsPlayed(), 1);
}

TEST_F(RoundStrategiesTest, RandomNumberAndReelRoundsWithNothingLeftToDrawEndAsIfTheirPicksWereUsed) {
    // Each case sets up its grid inside its function, which runs after startAt in the loop and not
    // when the table is built.
    const struct {
        const char* what;
        std::function<std::unique_ptr<IBonusGameStrategy>()> play;
    } cases[] = {
        {"random number",
         [&]() -> std::unique_ptr<IBonusGameStrategy> {
             useRandomNumberGrid();
             return play<RandomNumberStrategy>();
         }},
        {"reel",
         [&]() -> std::unique_ptr<IBonusGameStrategy> {
             useReel("EmptyReelItem.csb");
             return play<VerticalWheelSpinStrategy>();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startAt(engine::Size(2048, 1152));
        delegate.reports.clear();
        outcome = GenericBonusGameOutput{};
        round.boxes = {coinBox(1.0f, 3)};
        // The one entry stands for three boxes, so a single zero weight empties the whole draw.
        round.boxes[0].weight = 0;
        round.playerPicks = 2;
        auto strategy = c.play();
        ASSERT_NE(strategy, nullptr);
        ASSERT_NE(strategy->getGrid(), nullptr);
        // The grid exists with all three boxes, so the round ends because nothing can be drawn and
        // not because the grid is missing.
        EXPECT_EQ(strategy->getGrid()->getBoxes().size(), 3u);
        harness->stepSeconds(kSettle);
        EXPECT_EQ(delegate.reports, std::vector<std::string>{"over"});
        EXPECT_EQ(coins(), 0);
        EXPECT_EQ(outcome.getRoundsPlayed(), 1);
    }
}

TEST_F(RoundStrategiesTest, AutoPickAndWheelHintsShowTheCountsOfTheirMoment) {
    const struct {
        int32_t picks;
        int32_t freeSpins;
        // The singular keys are used for a count of exactly 1; zero takes the plural, as the free
        // spins of the second case show.
        std::vector<std::string> texts;  // counter, total, free spins, counter suffix, suffix, free spins suffix
    } cases[] = {
        {1, 1, {"1", "1", "1", "AUTO_PICK_SELECTION_REMAIN", "AUTO_PICK_SELECTION", "FREE_GAME"}},
        {2, 0, {"2", "2", "0", "AUTO_PICK_SELECTION_REMAIN_PLURAL", "AUTO_PICK_SELECTION_PLURAL", "FREE_GAME_PLURAL"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picks);
        // A fresh output for each case keeps the free spins of the first from adding to the
        // second. They are awarded before the strategy is built, so the hint shows what the game
        // has already won.
        GenericBonusGameOutput game;
        BonusGameBox freeSpins;
        freeSpins.transitionReward.freeSpinCount = c.freeSpins;
        game.applyAward(kBet, freeSpins);
        round.playerPicks = c.picks;
        AutoPickStrategy strategy(kLevel, kBet, round, game, roundAssets);
        strategy.enterRound();
        const HintPopUpTextConfig& texts = strategy.getHintPopUpTextConfig();
        EXPECT_EQ((std::vector<std::string>{texts.picksCounterText, texts.picksTotalText, texts.freeSpinsAmountText,
                                            texts.picksCounterSuffixText, texts.picksSuffixText,
                                            texts.freeSpinsSuffixText}),
                  c.texts);
        EXPECT_EQ(texts.descriptionText, "AUTO_PICK_INTRO_DESCRIPTION");
    }
    round.playerPicks = 3;
    CircularWheelSpinStrategy wheel(kLevel, kBet, round, outcome, roundAssets);
    wheel.enterRound();
    // Applying a reward uses up one of the three spins: the counter drops to 2 while the total
    // stays at 3.
    wheel.applyBoxReward(coinBox(1.0f));  // the first spin has landed
    const HintPopUpTextConfig& texts = wheel.getHintPopUpTextConfig();
    EXPECT_EQ((std::vector<std::string>{texts.picksCounterText, texts.picksTotalText, texts.picksSuffixText,
                                        texts.descriptionText}),
              (std::vector<std::string>{"2", "3", "WHEEL_SPIN_PLURAL", "WHEEL_INTRO_DESCRIPTION"}));
    round.playerPicks = 1;
    CircularWheelSpinStrategy single(kLevel, kBet, round, outcome, roundAssets);
    single.enterRound();
    EXPECT_EQ(single.getHintPopUpTextConfig().picksSuffixText, "WHEEL_SPIN");
}

TEST_F(RoundStrategiesTest, CallerMistakesAreRefusedWithTheirMessage) {
    PlayerPicksStrategy strategy(kLevel, kBet, round, outcome, roundAssets);
    // The strategy is built directly instead of through play, so it has no grid yet when
    // startRound is called.
    engine::testing::expectViolation([&] { strategy.startRound(); }, "createGrid should be called before");
    BonusGameHUDAssetsConfig hud;
    engine::testing::expectViolation([&] { strategy.initHUD(nullptr, hud); }, "'parentNode' cannot be null here");
}

TEST_F(RoundStrategiesTest, ARandomNumberRoundEndsWhenItsRetriesAreUsed) {
    useRandomNumberGrid();
    round.boxes = {coinBox(1.0f, 4)};
    // The same box may come up twice, so the round is ended by its picks and not by a lack of
    // boxes. Either way two draws pay 2 x 100.
    round.boxes[0].allowReselection = true;
    round.playerPicks = 2;
    auto strategy = play<RandomNumberStrategy>();
    ASSERT_NE(strategy, nullptr);
    for (int second = 0; second < 30 && delegate.reports.size() < 2; ++second) harness->stepSeconds(1.0);
    EXPECT_EQ(delegate.reports, (std::vector<std::string>{"goes on", "over"}));
    EXPECT_EQ(coins(), 200);
    EXPECT_EQ(strategy->getRoundValues().picksLeft, 0);
    // The boxes never drawn are shown by the end sequence.
    EXPECT_GE(count(*strategy->getGrid(), State::revealed), 2u);
}

TEST_F(RoundStrategiesTest, AReelRoundStoppingTwiceOnABoxPaysTwiceAndEndsUnrevealed) {
    useReel("StrategyReelItem.csb");
    BonusGameBox winner = coinBox(1.0f);
    winner.allowReselection = true;
    BonusGameBox never = coinBox(5.0f);
    // With the boxes on both sides at zero weight, the reel can stop only on the middle one. Any
    // coins from a 500 box would show up in the total of 200.
    never.weight = 0;
    round.boxes = {never, winner, never};
    round.playerPicks = 2;
    auto strategy = play<VerticalWheelSpinStrategy>();
    ASSERT_NE(strategy, nullptr);
    for (int second = 0; second < 60 && delegate.reports.size() < 2; ++second) harness->stepSeconds(1.0);
    EXPECT_EQ(delegate.reports, (std::vector<std::string>{"goes on", "over"}));
    EXPECT_EQ(coins(), 200);
    // Unlike in a pick round, the boxes that were not hit are not opened at the end.
    EXPECT_FALSE(executed("ShowUnrevealedBoxesCommand"));
}

TEST_F(RoundStrategiesTest, AWheelRoundWhoseSceneCannotHoldAWheelIsOverAtItsStart) {
    // The round scene's grid node lacks the wheel's nodes: no grid is made.
    roundAssets.m_gridConfig.m_type = BonusGameGridAssetsConfig::GridType::CIRCULAR_WHEEL;
    round.boxes = {coinBox(1.0f, 3)};
    auto strategy = play<CircularWheelSpinStrategy>();
    ASSERT_NE(strategy, nullptr);
    // The strategy itself is still created, so a caller must be ready for a null grid. The round
    // reports "over" without any pick or spin instead of waiting for a wheel that is not there.
    EXPECT_EQ(strategy->getGrid(), nullptr);
    EXPECT_EQ(delegate.reports, std::vector<std::string>{"over"});
    EXPECT_EQ(strategy->getNextRoundToPlay(), -1);
}

}  // namespace
