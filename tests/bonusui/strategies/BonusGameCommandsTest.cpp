/*
 * Runs the bonus round's commands directly instead of through a strategy's queue, and checks when
 * each may be queued, when it completes and what it did to the outcome, the boxes, the jackpot and
 * the sounds. The fixture places a real pick grid, keeps commands alive as a queue would and hands
 * back a counter of completions, so a test can tell an end inside execute() from one that comes
 * frames later, and one end from two. Jackpot tests read either the level's file or a FakeJackpot
 * whose value changes during the celebration. One test plays a whole round through its strategy
 * instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../support/JackpotFixtures.h"
#include "StrategyScenes.h"
#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusengine/rules/IBonusJackpotSource.h"
#include "bonusengine/strategies/JackpotSystemJackpotSource.h"
#include "bonusengine/strategies/PlayerPicksStrategy.h"
#include "bonusengine/strategies/commands/CallFuncCommand.h"
#include "bonusengine/strategies/commands/CallFuncCommandWithCallback.h"
#include "bonusengine/strategies/commands/CheckAndProcessJackpotCommand.h"
#include "bonusengine/strategies/commands/CheckAndProcessOutcomeMultiplierCommand.h"
#include "bonusengine/strategies/commands/CheckAndProcessRoundOverCommand.h"
#include "bonusengine/strategies/commands/CheckAndProcessWinAllCommand.h"
#include "bonusengine/strategies/commands/DelayCommand.h"
#include "bonusengine/strategies/commands/GreyOutUnmatchedBoxesCommand.h"
#include "bonusengine/strategies/commands/ShowHintPopupCommand.h"
#include "bonusengine/strategies/commands/ShowInterSpinHintPopupCommand.h"
#include "bonusengine/strategies/commands/ShowMatchesCommand.h"
#include "bonusengine/strategies/commands/ShowStartSpinHintPopupCommand.h"
#include "bonusengine/strategies/commands/ShowUnrevealedBoxesCommand.h"
#include "bonusui/hud/hints/HintPopUpTextConfig.h"
#include "commonui/SoundsHandler.h"
#include "engine/audio/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/LogCapture.h"
#include "rewards/JackpotModel.h"
#include "rewards/JackpotSystemHandler.h"

using namespace strategy_scenes;

namespace {

// An outcome multiplier's HUD animation that keeps the coins it was handed and its end.
struct MultiplierAnimator : grid_scenes::RecordingAnimator {
    using RecordingAnimator::RecordingAnimator;
    void playApplyMultiplierAnimation(std::function<void()> done, const GenericBonusGameOutput& output) override {
        // Read during the call, so the value tells whether the multiplier had been applied before
        // the animation was asked for.
        coinsShown = output.getBonusGameReward().coins;
        // Kept and not called: the command stays unfinished until the test calls held itself.
        held = std::move(done);
    }
    // No reward in these tests is negative, so -1 means the animation was never asked for, while 0
    // would be a real reading.
    int64_t coinsShown = -1;
};

// A level's jackpot as a test sets it, counting its restarts.
struct FakeJackpot : IBonusJackpotSource {
    bool isJackpotConfigured(int32_t /*levelId*/) const override { return configured; }
    int64_t getCurrentJackpotValue(int32_t /*levelId*/) override { return value; }
    void restartJackpot(int32_t /*levelId*/) override {
        ++restarts;
        // Differs from the starting 5000, so a payment that read the value after the restart would
        // show up as 1000.
        value = 1000;
    }
    // Plain members, so a test can change them while a command is holding the source.
    bool configured = true;
    int64_t value = 5000;
    int restarts = 0;
};

class BonusGameCommandsTest : public StrategyFixture {
protected:
    // A placed pick grid of `slots` coin boxes, with its strategy kept for the grid's life.
    IBoxesGrid* gridOf(int32_t slots) { return gridOf(std::vector<BonusGameBox>{coinBox(1.0f, slots)}); }
    // A second call replaces the strategy kept from the first. The result is null when the round
    // cannot be played, so the callers assert on it before they use the grid.
    IBoxesGrid* gridOf(std::vector<BonusGameBox> boxes) {
        round.boxes = std::move(boxes);
        strategy = play<PlayerPicksStrategy>(false);
        return strategy != nullptr ? strategy->getGrid() : nullptr;
    }
    // The grid's first box whose logic box satisfies `is`.
    static IBoxElement* firstBox(const IBoxesGrid& grid, const std::function<bool(const BonusGameBox&)>& is) {
        for (IBoxElement* box : grid.getBoxes()) {
            if (is(box->getBox())) return box;
        }
        // Null when no box matches; the tests look boxes up by content so that they need not rely
        // on the grid's order.
        return nullptr;
    }
    // Runs `command` alone, held as a queue holds it; the count of its completions.
    std::shared_ptr<int> run(const std::shared_ptr<IBonusGameCommand>& command) {
        // Without this the caller's temporary would be the last owner, and a command that ends
        // some frames later would be gone by then.
        held.push_back(command);
        // The counter is shared with the callback, so it stays valid whichever of the two, the
        // test or the command, lets go first.
        auto completions = std::make_shared<int>(0);
        // Set before execute(), because some commands complete inside it, such as a win-all that
        // is passed over; set later, that completion would not be counted.
        command->setCompletionCallback([completions] { ++*completions; });
        command->execute();
        return completions;
    }
    // The level's jackpot from its file: 1,000 to 90,000 over a cycle so long that its value
    // stands still through a test, a billion seconds in (50,444).
    void startJackpot() {
        jackpotSystem = std::make_unique<ScopedJackpots>(std::map<int, std::string>{{kLevel, "long_cycle.json"}},
                                                         1000000000);
    }

    // The game's own celebration scenes.
    static void useCelebrationScenes() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        for (const char* folder : {"gfx/CSB/", "gfx/", "sfx/"}) {
            // The folder is joined directly to SLOT_RESOURCES_DIR, with no separator added here.
            files->addSearchPath(std::string(SLOT_RESOURCES_DIR) + folder);
        }
    }
    // Plays a celebration through: each phase plays its second and a touch moves it on.
    void celebrate(const std::shared_ptr<int>& completions) {
        // The limit of ten phases ends the loop for a celebration that never completes; the
        // caller's check of the count then fails. The count is tested again before the tap, so
        // that no touch is sent once the celebration is over.
        for (int phase = 0; phase < 10 && *completions == 0; ++phase) {
            harness->stepSeconds(1.0);
            if (*completions == 0) harness->tapAt(engine::Vec2(screen().width / 2, screen().height / 2));
        }
    }

    std::unique_ptr<PlayerPicksStrategy> strategy;
    // Grows through a test and is released with the fixture. It is declared after strategy, so the
    // commands are destroyed before the strategy whose grid they were built on.
    std::vector<std::shared_ptr<IBonusGameCommand>> held;
    JackpotSystemJackpotSource jackpots;
    HintPopUpTextConfig texts;
    // Null until startJackpot() is called. Tests of a level without a jackpot depend on that.
    std::unique_ptr<ScopedJackpots> jackpotSystem;
};

TEST_F(BonusGameCommandsTest, EachCommandIsQueuedOnlyWhenItsConditionHolds) {
    IBoxesGrid* grid = gridOf({completingBox(1), coinBox(1.0f)});
    ASSERT_NE(grid, nullptr);
    IBoxElement* plain = firstBox(*grid, [](const BonusGameBox& box) { return !box.completesRound; });
    IBoxElement* completing = firstBox(*grid, [](const BonusGameBox& box) { return box.completesRound; });
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(completing, nullptr);
    const IBonusGameStrategy::Boxes plainOnly{plain};
    const IBonusGameStrategy::Boxes completingOnly{completing};
    // The jackpot index alone marks a jackpot box: 0 means none, 3 means the command is wanted.
    BonusGameBox jackpot3;
    jackpot3.bonusReward.jackpotIndex = 3;
    BonusGameRoundAssetsConfig withScreen;
    // A name is enough here, since this test asks for the condition and executes nothing.
    withScreen.m_roundOverCsb = "RoundOver.csb";
    BonusGameRoundAssetsConfig withoutScreen;
    // Each row pairs a command with the answer its condition must give. The round-over rows
    // combine two demands: a screen must be named, and the list must hold at least the needed
    // number of completing boxes. One completing box meets a need of 1 but not of 2, and a need of
    // 0 is met by a list without any. The hint rows are refused for their null HUD.
    const struct {
        const char* name;
        std::shared_ptr<IBonusGameCommand> command;
        bool queued;
    } cases[] = {
        {"empty function", std::make_shared<CallFuncCommand>(nullptr), false},
        {"function", std::make_shared<CallFuncCommand>([] {}), true},
        {"empty function with callback", std::make_shared<CallFuncCommandWithCallback>(nullptr), false},
        {"delay", std::make_shared<DelayCommand>(scene, 1.0f), true},
        {"win-all without a win-all box", std::make_shared<CheckAndProcessWinAllCommand>(grid->getBoxes(), grid), false},
        {"jackpot index 0", std::make_shared<CheckAndProcessJackpotCommand>(scene, kLevel, plain->getBox(), outcome,
                                                                            jackpots, true),
         false},
        {"jackpot index 3",
         std::make_shared<CheckAndProcessJackpotCommand>(scene, kLevel, jackpot3, outcome, jackpots, true), true},
        {"round over without a completing box",
         std::make_shared<CheckAndProcessRoundOverCommand>(scene, plainOnly, withScreen, 1), false},
        {"round over, one completing box, one needed",
         std::make_shared<CheckAndProcessRoundOverCommand>(scene, completingOnly, withScreen, 1), true},
        {"round over, one completing box, one needed, no screen",
         std::make_shared<CheckAndProcessRoundOverCommand>(scene, completingOnly, withoutScreen, 1), false},
        {"round over, one completing box, two needed",
         std::make_shared<CheckAndProcessRoundOverCommand>(scene, completingOnly, withScreen, 2), false},
        {"round over, none needed", std::make_shared<CheckAndProcessRoundOverCommand>(scene, plainOnly, withScreen, 0),
         true},
        {"round over, none needed, no screen",
         std::make_shared<CheckAndProcessRoundOverCommand>(scene, plainOnly, withoutScreen, 0), false},
        {"multiplier 0", std::make_shared<CheckAndProcessOutcomeMultiplierCommand>(0.0f, outcome, *grid), false},
        {"multiplier 1.5", std::make_shared<CheckAndProcessOutcomeMultiplierCommand>(1.5f, outcome, *grid), true},
        {"unrevealed boxes", std::make_shared<ShowUnrevealedBoxesCommand>(grid), true},
        {"matches", std::make_shared<ShowMatchesCommand>(grid, IBonusGameStrategy::Boxes{plain}), true},
        {"grey-out", std::make_shared<GreyOutUnmatchedBoxesCommand>(grid, IBonusGameStrategy::Boxes{}), true},
        {"round hint without a HUD", std::make_shared<ShowHintPopupCommand>(nullptr, texts, [] {}, 1.0f), false},
        {"inter-spin hint without a HUD", std::make_shared<ShowInterSpinHintPopupCommand>(nullptr, texts, [] {}, 0.1f),
         false},
        {"start-spin hint without a HUD", std::make_shared<ShowStartSpinHintPopupCommand>(nullptr, texts, [] {}, 0.1f),
         false},
    };
    for (const auto& c : cases) {
        // The row's name goes into the failure text, since all rows share this one line.
        EXPECT_EQ(c.command->checkExecutionCondition(), c.queued) << c.name;
    }
}

TEST_F(BonusGameCommandsTest, ADelayOfOneSecondEndsOnTheSixtiethFrame) {
    auto completions = run(std::make_shared<DelayCommand>(scene, 1.0f));
    // At 60 frames a second, 59 steps make 59/60 s, just short of the delay. It must end within
    // the 60th step itself, not on the frame after.
    harness->step(59);
    EXPECT_EQ(*completions, 0);
    harness->step(1);
    EXPECT_EQ(*completions, 1);
}

TEST_F(BonusGameCommandsTest, WinAllOpensEveryClosedBoxWithoutAPick) {
    BonusGameBox winAll = coinBox(1.0f);
    winAll.winAll = true;
    // One win-all box and two plain ones make the 3 closed boxes counted below.
    IBoxesGrid* grid = gridOf({winAll, coinBox(1.0f, 2)});
    ASSERT_NE(grid, nullptr);
    harness->step();
    IBoxElement* plain = firstBox(*grid, [](const BonusGameBox& box) { return !box.winAll; });
    IBoxElement* winner = firstBox(*grid, [](const BonusGameBox& box) { return box.winAll; });
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(winner, nullptr);
    // Nothing in the list wins all: the command is passed over and only completes.
    auto passedOver = run(std::make_shared<CheckAndProcessWinAllCommand>(IBonusGameStrategy::Boxes{plain}, grid));
    EXPECT_EQ(*passedOver, 1);
    EXPECT_EQ(count(*grid, IBoxElement::eBoxState::closed), 3u);
    auto completions = run(std::make_shared<CheckAndProcessWinAllCommand>(IBonusGameStrategy::Boxes{winner}, grid));
    // The command completes inside execute(), before any opening animation could have played.
    EXPECT_EQ(*completions, 1);
    // The win-all box is opened with the rest, because nothing picked it first in this test. All
    // three carry the mark of a box opened without a pick.
    for (const IBoxElement* box : grid->getBoxes()) {
        EXPECT_EQ(box->getState(), IBoxElement::eBoxState::opened);
        EXPECT_TRUE(box->isOpenedWithoutPick());
    }
    // Lets the opening animations run out; their ends must not complete the command a second time.
    harness->stepSeconds(1.0);
    EXPECT_EQ(*completions, 1);
}

TEST_F(BonusGameCommandsTest, AJackpotBoxPaysTheLevelsCurrentJackpotWhenItsCelebrationEnds) {
    // The game's own celebration scenes.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* folder : {"gfx/CSB/", "gfx/", "sfx/"}) files->addSearchPath(std::string(SLOT_RESOURCES_DIR) + folder);
    startJackpot();
    // Read before the command runs, because the end of the celebration restarts the jackpot and
    // this value would be lost.
    const int64_t current = JackpotSystemHandler::getCurrentJackpotValue(kLevel);
    // The climb from 1,000 to 90,000 takes 30,000,000 * 60 = 1,800,000,000 s. After 1,000,000,000
    // s it has added 89,000 * 10 / 18 = 49,444, which makes 50,444 with the fraction cut. The next
    // whole coin is hours away, so the test's own running time cannot change the value.
    ASSERT_EQ(current, 50444);
    BonusGameBox box;
    box.bonusReward.jackpotIndex = 3;
    auto completions = run(std::make_shared<CheckAndProcessJackpotCommand>(scene, kLevel, box, outcome, jackpots, true));
    harness->step();
    // The celebration has started but nothing is paid yet: the coins come with its end.
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(*completions, 0);
    // Each phase of the celebration plays its second; a touch moves it on.
    for (int phase = 0; phase < 10 && *completions == 0; ++phase) {
        harness->stepSeconds(1.0);
        if (*completions == 0) harness->tapAt(engine::Vec2(screen().width / 2, screen().height / 2));
    }
    EXPECT_EQ(*completions, 1);
    EXPECT_EQ(coins(), current);
    EXPECT_EQ(JackpotSystemHandler::getCurrentJackpotValue(kLevel), 1000) << "a new cycle";
    // The celebration must leave the sound on when it is over.
    EXPECT_FALSE(SoundsHandler::isMuted());
}

// A whole round of one pick over a jackpot box and a coin box: the picked jackpot box pays
// the jackpot the level's file gives at that moment, and the jackpot starts a new cycle.
TEST_F(BonusGameCommandsTest, AJackpotBoxPickedInARoundPaysTheJackpotOfTheLevelsFileAndRestartsIt) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* folder : {"gfx/CSB/", "gfx/", "sfx/"}) files->addSearchPath(std::string(SLOT_RESOURCES_DIR) + folder);
    startJackpot();
    const int64_t current = JackpotSystemHandler::getCurrentJackpotValue(kLevel);
    // A coin multiple of 0 adds nothing of its own, so the coins at the end are the jackpot and
    // nothing else.
    BonusGameBox jackpotBox = coinBox(0.0f);
    jackpotBox.bonusReward.jackpotIndex = 3;
    round.boxes = {jackpotBox, coinBox(1.0f)};
    // With a single pick the round ends on the jackpot box, so the one report expected is "over".
    round.playerPicks = 1;
    // A local that hides the fixture's member of the same name, which stays null in this test.
    auto strategy = play<PlayerPicksStrategy>();
    ASSERT_NE(strategy, nullptr);
    IBoxElement* picked = nullptr;
    for (IBoxElement* box : strategy->getGrid()->getBoxes()) {
        // Found by its jackpot index, so the test does not depend on where the grid put the box.
        if (box->getBox().bonusReward.jackpotIndex == 3) picked = box;
    }
    ASSERT_NE(picked, nullptr);
    ASSERT_TRUE(tap(picked));
    // Waits for the delegate's report and not for a completion count, because here the command
    // belongs to the strategy's queue. The limit is 12 seconds, which leaves time for the box to
    // open before the celebration.
    for (int phase = 0; phase < 12 && delegate.reports.empty(); ++phase) {
        harness->stepSeconds(1.0);
        if (delegate.reports.empty()) harness->tapAt(engine::Vec2(screen().width / 2, screen().height / 2));
    }
    EXPECT_EQ(delegate.reports, std::vector<std::string>{"over"});
    EXPECT_EQ(coins(), current);
    EXPECT_EQ(JackpotSystemHandler::getCurrentJackpotValue(kLevel), 1000) << "a new cycle";
    // A new cycle has its full 1,800,000,000 s to go. The 20 s of slack cover the time that passes
    // between the restart and this line.
    EXPECT_GE(JackpotSystemHandler::getJackpotRemainingTime(kLevel), 30000000 * 60 - 20);
}

TEST_F(BonusGameCommandsTest, AJackpotBoxOnALevelWithoutAJackpotIsReportedAndPaysNothing) {
    // Must exist before the command runs, or the message would be written before anything captures
    // it.
    engine::testing::LogCapture log;
    BonusGameBox box;
    box.bonusReward.jackpotIndex = 1;
    // The condition looks at the box's index alone and would let this command into a queue; that
    // the level has no jackpot comes out in execute(). It completes there without a celebration,
    // so a queue would not be held up.
    auto completions = run(std::make_shared<CheckAndProcessJackpotCommand>(scene, kLevel, box, outcome, jackpots, true));
    EXPECT_EQ(*completions, 1);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(linesWith(log, "jackpot is not configured for this level", ""), 1u);
    EXPECT_FALSE(SoundsHandler::isMuted());
}

TEST_F(BonusGameCommandsTest, AJackpotBoxPaysTheJackpotItsCelebrationShowed) {
    // The jackpot grows, or a new jackpot list takes it away, while the celebration plays.
    const struct {
        const char* what;
        std::function<void(FakeJackpot&)> meanwhile;
        // A jackpot that was taken away has nothing left to restart, so that case expects 0
        // although it pays the same coins.
        int restarts;
    } cases[] = {
        {"grown", [](FakeJackpot& jackpot) { jackpot.value = 9000; }, 1},
        {"taken away", [](FakeJackpot& jackpot) { jackpot.configured = false; }, 0},
    };
    useCelebrationScenes();
    BonusGameBox box;
    box.bonusReward.jackpotIndex = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The outcome belongs to the fixture and adds up; without a fresh one the second case
        // would end with 10,000 coins.
        outcome = GenericBonusGameOutput{};
        FakeJackpot jackpot;
        auto completions =
            run(std::make_shared<CheckAndProcessJackpotCommand>(scene, kLevel, box, outcome, jackpot, false));
        harness->step();
        // The celebration must still be running here, otherwise the change made next would come
        // too late to test anything.
        ASSERT_EQ(*completions, 0);
        c.meanwhile(jackpot);
        celebrate(completions);
        EXPECT_EQ(*completions, 1);
        // The value is settled when the celebration starts: 5000 in both cases, neither the grown
        // 9000 nor nothing.
        EXPECT_EQ(coins(), 5000);
        EXPECT_EQ(jackpot.restarts, c.restarts);
    }
}

TEST_F(BonusGameCommandsTest, AJackpotWhoseCelebrationCannotBeMadePaysOnceAtOnce) {
    // A celebration scene without its timeline: the celebration ends before it starts.
    SceneBuilder(SceneNodeSpec("Node", "jackpot")).withoutTimeline().write("JackpotWin.csb");
    FakeJackpot jackpot;
    BonusGameBox box;
    box.bonusReward.jackpotIndex = 2;
    auto completions =
        run(std::make_shared<CheckAndProcessJackpotCommand>(scene, kLevel, box, outcome, jackpot, true));
    // No frame was stepped: the payment, the restart and the completion all happened inside
    // execute(). Exactly 5000 coins and one restart show that an end coming that early is not
    // handled twice.
    EXPECT_EQ(*completions, 1);
    EXPECT_EQ(coins(), 5000);
    EXPECT_EQ(jackpot.restarts, 1);
    EXPECT_FALSE(SoundsHandler::isMuted());
}

TEST_F(BonusGameCommandsTest, AnOutcomeMultiplierMultipliesTheCoinsBeforeItsAnimation) {
    IBoxesGrid* grid = gridOf(2);
    ASSERT_NE(grid, nullptr);
    // The bet is 100 coins, so a box of two bets gives the 200 to be multiplied.
    outcome.applyAward(kBet, coinBox(2.0f));
    ASSERT_EQ(coins(), 200);
    // The HUD's animation shows the coins it is handed and ends when the test says.
    std::vector<std::string> events;
    auto animator = std::make_shared<MultiplierAnimator>(events);
    // Takes the place of a HUD, which this round does not have.
    grid->setRoundAnimator(animator);
    auto completions = run(std::make_shared<CheckAndProcessOutcomeMultiplierCommand>(1.5f, outcome, *grid));
    // 200 * 1.5 = 300: the animation is already handed the multiplied coins.
    EXPECT_EQ(animator->coinsShown, 300);
    // A second passes without completing the command, so it waits for the animator's callback and
    // not for a time of its own.
    harness->stepSeconds(1.0);
    EXPECT_EQ(*completions, 0);
    ASSERT_TRUE(animator->held);
    animator->held();
    EXPECT_EQ(*completions, 1);
    // Still 300. A second multiplication at the end of the animation would have made 450.
    EXPECT_EQ(coins(), 300);
}

TEST_F(BonusGameCommandsTest, EndOfRoundRevealsFinishAtOnceWhenNoBoxIsLeftToReveal) {
    IBoxesGrid* grid = gridOf(3);
    ASSERT_NE(grid, nullptr);
    grid->openAllBoxes(true);
    // Lets the openings finish, so that the commands below find no box still in motion.
    harness->stepSeconds(1.0);
    // Completes with no frame stepped. With no box to play on, no animation end will ever come,
    // and a command that waited for one would block its queue for good.
    EXPECT_EQ(*run(std::make_shared<ShowUnrevealedBoxesCommand>(grid)), 1);
    // Every box is in the match: no box is left to carry the grey-out's end.
    EXPECT_EQ(*run(std::make_shared<GreyOutUnmatchedBoxesCommand>(grid, grid->getBoxes())), 1);
}

TEST_F(BonusGameCommandsTest, FlashesAndRevealsEndWithTheLastBoxTheyPlayOn) {
    IBoxesGrid* grid = gridOf(4);
    ASSERT_NE(grid, nullptr);
    harness->step();
    // Boxes 1 and 2 flash, which leaves 0 and 3 to be greyed out. The last box of each set is
    // therefore 2 for the flashes and 3 for the reveals.
    const IBonusGameStrategy::Boxes matched{grid->getBoxes()[1], grid->getBoxes()[2]};
    auto flashes = run(std::make_shared<ShowMatchesCommand>(grid, matched));
    auto reveals = run(std::make_shared<GreyOutUnmatchedBoxesCommand>(grid, matched));
    EXPECT_EQ(*flashes, 0);
    EXPECT_EQ(*reveals, 0);
    // The first box of each set stops before its animation ends: only the last one's end counts.
    grid->getBoxes()[0]->stopAllActions();
    grid->getBoxes()[1]->stopAllActions();
    harness->stepSeconds(1.0);
    EXPECT_EQ(*flashes, 1);
    EXPECT_EQ(*reveals, 1);
    // Box 0 counts as revealed even though its animation was cut off.
    EXPECT_EQ(grid->getBoxes()[0]->getState(), IBoxElement::eBoxState::revealed);
    EXPECT_EQ(grid->getBoxes()[3]->getState(), IBoxElement::eBoxState::revealed);
    // A flash leaves the state of a matched box alone, and the grey-out passes it over.
    EXPECT_EQ(grid->getBoxes()[1]->getState(), IBoxElement::eBoxState::closed);
}

TEST_F(BonusGameCommandsTest, CommandsBuiltWithoutWhatTheyNeedAreRefusedWithTheirMessage) {
    const BonusGameBox box;
    BonusGameRoundAssetsConfig roundConfig;
    IBoxesGrid* grid = gridOf(1);
    ASSERT_NE(grid, nullptr);
    // The table stores functions that build the commands, not the commands themselves, so nothing
    // is constructed until expectViolation() calls the function and can catch the refusal. Each
    // row breaks one demand; ShowMatchesCommand has two rows, one for the null grid and one for an
    // empty list of matches.
    const struct {
        std::function<void()> build;
        const char* message;
    } cases[] = {
        {[&] { CheckAndProcessJackpotCommand(nullptr, kLevel, box, outcome, jackpots, true); },
         "Parent Node in CheckAndProcessJackpotCommand should not be null"},
        {[&] { ShowUnrevealedBoxesCommand command(nullptr); }, "'grid' cannot be nullptr here"},
        {[&] { GreyOutUnmatchedBoxesCommand(nullptr, {}); }, "'grid' cannot be nullptr here"},
        {[&] { ShowMatchesCommand(nullptr, {}); }, "'grid' cannot be nullptr here"},
        {[&] { ShowMatchesCommand(grid, {}); }, "'matchedBoxes' cannot be empty here"},
        {[&] { DelayCommand(nullptr, 1.0f); }, "'m_node' cannot be nullptr here"},
        {[&] { CheckAndProcessWinAllCommand({}, nullptr); }, "Grid node cannot be nullptr in CheckAndProcessWinAllCommand"},
        {[&] { CheckAndProcessRoundOverCommand(nullptr, {}, roundConfig, 1); }, "'parentNode' cannot be nullptr here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        engine::testing::expectViolation(c.build, c.message);
    }
}

TEST_F(BonusGameCommandsTest, SlotMusicPausedBeforeTheBonusStaysPausedThroughAJackpotsPauseAndResume) {
    using engine::AudioEngine;
    writeSound("slotMusic");
    const int music = SoundsHandler::playMusic("slotMusic", true);
    ASSERT_NE(music, AudioEngine::kInvalidAudioId);
    SoundsHandler::pauseAll();  // the bonus game's own pause of the slot
    // This is the state the whole test guards: the music was paused before any jackpot began.
    ASSERT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::Paused);
    // The bonus round's own loop waits through a celebration and goes on after it.
    writeSound("bonusLoop");
    const int bonusLoop = SoundsHandler::playSfx("bonusLoop", true);
    // Started after pauseAll(), so that pause does not hold it. It is the sound a celebration has
    // to pause and bring back.
    ASSERT_EQ(AudioEngine::getState(bonusLoop), AudioEngine::AudioState::Playing);
    BonusGameBox box;
    box.bonusReward.jackpotIndex = 2;
    // The order matters: the jackpot that startJackpot() sets up stays for the rest of the test,
    // so the pass without one has to come first.
    for (const bool configured : {false, true}) {
        SCOPED_TRACE(configured);
        if (configured) {
            engine::FileUtils* files = engine::FileUtils::getInstance();
            for (const char* folder : {"gfx/CSB/", "gfx/", "sfx/"}) {
                files->addSearchPath(std::string(SLOT_RESOURCES_DIR) + folder);
            }
            startJackpot();
        }
        auto completions =
            run(std::make_shared<CheckAndProcessJackpotCommand>(scene, kLevel, box, outcome, jackpots, true));
        if (configured) {
            // Without a jackpot the command has already completed and there is no pause to see;
            // with one, the celebration is holding the loop.
            ASSERT_EQ(*completions, 0);
            EXPECT_EQ(AudioEngine::getState(bonusLoop), AudioEngine::AudioState::Paused);
        }
        for (int phase = 0; phase < 10 && *completions == 0; ++phase) {
            harness->stepSeconds(1.0);
            if (*completions == 0) harness->tapAt(engine::Vec2(screen().width / 2, screen().height / 2));
        }
        ASSERT_EQ(*completions, 1);
        // The celebration may resume only what it paused itself. Resuming everything would start
        // the slot's music in the middle of the bonus game.
        EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::Paused);
        EXPECT_EQ(AudioEngine::getState(bonusLoop), AudioEngine::AudioState::Playing);
    }
    SoundsHandler::resumeAll();  // the bonus game's own resume
    // The earlier pause is still in force and can still be undone, so the celebration neither
    // lifted nor lost it.
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::Playing);
}

}  // namespace
