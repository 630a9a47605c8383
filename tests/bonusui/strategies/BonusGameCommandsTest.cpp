#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../support/JackpotFixtures.h"
#include "StrategyScenes.h"
#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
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

class BonusGameCommandsTest : public StrategyFixture {
protected:
    // A placed pick grid of `slots` coin boxes, with its strategy kept for the grid's life.
    IBoxesGrid* gridOf(int32_t slots) {
        round.boxes = {coinBox(1.0f, slots)};
        strategy = play<PlayerPicksStrategy>(false);
        return strategy != nullptr ? strategy->getGrid() : nullptr;
    }
    // Runs `command` alone, held as a queue holds it; the count of its completions.
    std::shared_ptr<int> run(const std::shared_ptr<IBonusGameCommand>& command) {
        held.push_back(command);
        auto completions = std::make_shared<int>(0);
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

    std::unique_ptr<PlayerPicksStrategy> strategy;
    std::vector<std::shared_ptr<IBonusGameCommand>> held;
    JackpotSystemJackpotSource jackpots;
    HintPopUpTextConfig texts;
    std::unique_ptr<ScopedJackpots> jackpotSystem;
};

TEST_F(BonusGameCommandsTest, EachCommandIsQueuedOnlyWhenItsConditionHolds) {
    IBoxesGrid* grid = gridOf(2);
    ASSERT_NE(grid, nullptr);
    IBoxElement* plain = grid->getBoxes()[0];
    BonusGameBox jackpot3;
    jackpot3.bonusReward.jackpotIndex = 3;
    BonusGameRoundAssetsConfig withScreen;
    withScreen.m_roundOverCsb = "RoundOver.csb";
    BonusGameRoundAssetsConfig withoutScreen;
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
         std::make_shared<CheckAndProcessRoundOverCommand>(scene, grid->getBoxes(), withScreen, 1), false},
        {"round over, none needed", std::make_shared<CheckAndProcessRoundOverCommand>(scene, grid->getBoxes(), withScreen, 0),
         true},
        {"round over, none needed, no screen",
         std::make_shared<CheckAndProcessRoundOverCommand>(scene, grid->getBoxes(), withoutScreen, 0), false},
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
        EXPECT_EQ(c.command->checkExecutionCondition(), c.queued) << c.name;
    }
}

TEST_F(BonusGameCommandsTest, ADelayOfOneSecondEndsOnTheSixtiethFrame) {
    auto completions = run(std::make_shared<DelayCommand>(scene, 1.0f));
    harness->step(59);
    EXPECT_EQ(*completions, 0);
    harness->step(1);
    EXPECT_EQ(*completions, 1);
}

TEST_F(BonusGameCommandsTest, WinAllOpensEveryClosedBoxWithoutAPick) {
    IBoxesGrid* grid = gridOf(3);
    ASSERT_NE(grid, nullptr);
    harness->step();
    auto completions = run(std::make_shared<CheckAndProcessWinAllCommand>(grid->getBoxes(), grid));
    // Nothing in the list wins all: the command is passed over and only completes.
    EXPECT_EQ(*completions, 1);
    EXPECT_EQ(count(*grid, IBoxElement::eBoxState::closed), 3u);
    grid->openAllBoxes(true);
    harness->stepSeconds(1.0);
    for (const IBoxElement* box : grid->getBoxes()) {
        EXPECT_EQ(box->getState(), IBoxElement::eBoxState::opened);
        EXPECT_TRUE(box->isOpenedWithoutPick());
    }
}

TEST_F(BonusGameCommandsTest, AJackpotBoxPaysTheLevelsCurrentJackpotWhenItsCelebrationEnds) {
    // The game's own celebration scenes.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* folder : {"gfx/CSB/", "gfx/", "sfx/"}) files->addSearchPath(std::string(SLOT_RESOURCES_DIR) + folder);
    startJackpot();
    const int64_t current = JackpotSystemHandler::getCurrentJackpotValue(kLevel);
    ASSERT_EQ(current, 50444);
    BonusGameBox box;
    box.bonusReward.jackpotIndex = 3;
    auto completions = run(std::make_shared<CheckAndProcessJackpotCommand>(scene, kLevel, box, outcome, jackpots, true));
    harness->step();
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
    EXPECT_FALSE(SoundsHandler::isMuted());
}

// A whole round of one pick over a jackpot box and a coin box: the picked jackpot box pays
// the jackpot the level's file gives at that moment, and the jackpot starts a new cycle.
TEST_F(BonusGameCommandsTest, AJackpotBoxPickedInARoundPaysTheJackpotOfTheLevelsFileAndRestartsIt) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const char* folder : {"gfx/CSB/", "gfx/", "sfx/"}) files->addSearchPath(std::string(SLOT_RESOURCES_DIR) + folder);
    startJackpot();
    const int64_t current = JackpotSystemHandler::getCurrentJackpotValue(kLevel);
    BonusGameBox jackpotBox = coinBox(0.0f);
    jackpotBox.bonusReward.jackpotIndex = 3;
    round.boxes = {jackpotBox, coinBox(1.0f)};
    round.playerPicks = 1;
    auto strategy = play<PlayerPicksStrategy>();
    ASSERT_NE(strategy, nullptr);
    IBoxElement* picked = nullptr;
    for (IBoxElement* box : strategy->getGrid()->getBoxes()) {
        if (box->getBox().bonusReward.jackpotIndex == 3) picked = box;
    }
    ASSERT_NE(picked, nullptr);
    ASSERT_TRUE(tap(picked));
    for (int phase = 0; phase < 12 && delegate.reports.empty(); ++phase) {
        harness->stepSeconds(1.0);
        if (delegate.reports.empty()) harness->tapAt(engine::Vec2(screen().width / 2, screen().height / 2));
    }
    EXPECT_EQ(delegate.reports, std::vector<std::string>{"over"});
    EXPECT_EQ(coins(), current);
    EXPECT_EQ(JackpotSystemHandler::getCurrentJackpotValue(kLevel), 1000) << "a new cycle";
    EXPECT_GE(JackpotSystemHandler::getJackpotRemainingTime(kLevel), 30000000 * 60 - 20);
}

TEST_F(BonusGameCommandsTest, AJackpotBoxOnALevelWithoutAJackpotIsReportedAndPaysNothing) {
    engine::testing::LogCapture log;
    BonusGameBox box;
    box.bonusReward.jackpotIndex = 1;
    auto completions = run(std::make_shared<CheckAndProcessJackpotCommand>(scene, kLevel, box, outcome, jackpots, true));
    EXPECT_EQ(*completions, 1);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(linesWith(log, "jackpot is not configured for this level", ""), 1u);
    EXPECT_FALSE(SoundsHandler::isMuted());
}

TEST_F(BonusGameCommandsTest, AnOutcomeMultiplierMultipliesTheCoinsBeforeItsAnimation) {
    IBoxesGrid* grid = gridOf(2);
    ASSERT_NE(grid, nullptr);
    outcome.applyAward(kBet, coinBox(2.0f));
    ASSERT_EQ(coins(), 200);
    auto completions = run(std::make_shared<CheckAndProcessOutcomeMultiplierCommand>(1.5f, outcome, *grid));
    harness->stepSeconds(1.0);
    EXPECT_EQ(*completions, 1);
    EXPECT_EQ(coins(), 300);
}

TEST_F(BonusGameCommandsTest, EndOfRoundRevealsFinishAtOnceWhenNoBoxIsLeftToReveal) {
    IBoxesGrid* grid = gridOf(3);
    ASSERT_NE(grid, nullptr);
    grid->openAllBoxes(true);
    harness->stepSeconds(1.0);
    EXPECT_EQ(*run(std::make_shared<ShowUnrevealedBoxesCommand>(grid)), 1);
    // Every box is in the match: no box is left to carry the grey-out's end.
    EXPECT_EQ(*run(std::make_shared<GreyOutUnmatchedBoxesCommand>(grid, grid->getBoxes())), 1);
}

TEST_F(BonusGameCommandsTest, FlashesAndRevealsEndWithTheLastBoxTheyPlayOn) {
    IBoxesGrid* grid = gridOf(4);
    ASSERT_NE(grid, nullptr);
    harness->step();
    const IBonusGameStrategy::Boxes matched{grid->getBoxes()[1], grid->getBoxes()[2]};
    auto flashes = run(std::make_shared<ShowMatchesCommand>(grid, matched));
    auto reveals = run(std::make_shared<GreyOutUnmatchedBoxesCommand>(grid, matched));
    EXPECT_EQ(*flashes, 0);
    EXPECT_EQ(*reveals, 0);
    harness->stepSeconds(1.0);
    EXPECT_EQ(*flashes, 1);
    EXPECT_EQ(*reveals, 1);
    EXPECT_EQ(grid->getBoxes()[0]->getState(), IBoxElement::eBoxState::revealed);
    EXPECT_EQ(grid->getBoxes()[3]->getState(), IBoxElement::eBoxState::revealed);
    EXPECT_EQ(grid->getBoxes()[1]->getState(), IBoxElement::eBoxState::closed);
}

TEST_F(BonusGameCommandsTest, CommandsBuiltWithoutWhatTheyNeedAreRefusedWithTheirMessage) {
    const BonusGameBox box;
    BonusGameRoundAssetsConfig roundConfig;
    IBoxesGrid* grid = gridOf(1);
    ASSERT_NE(grid, nullptr);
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
    ASSERT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::Paused);
    BonusGameBox box;
    box.bonusReward.jackpotIndex = 2;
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
        for (int phase = 0; phase < 10 && *completions == 0; ++phase) {
            harness->stepSeconds(1.0);
            if (*completions == 0) harness->tapAt(engine::Vec2(screen().width / 2, screen().height / 2));
        }
        ASSERT_EQ(*completions, 1);
        EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::Paused);
    }
    SoundsHandler::resumeAll();  // the bonus game's own resume
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::Playing);
}

}  // namespace
