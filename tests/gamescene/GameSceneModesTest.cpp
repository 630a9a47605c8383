#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/SpecialOfferTables.h"
#include "commands/Command.h"
#include "commands/FunctionCommand.h"
#include "commonui/GameModeEndPopup.h"
#include "commonui/TextUtils.h"
#include "core/CrashReportKeys.h"
#include "engine/app/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/ui/BitmapText.h"
#include "gamescene/GridLayer.h"
#include "hud/HudLayer.h"
#include "hud/PopupLayer.h"
#include "level/properties/BonusGameNameProperty.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/modes/GameMode.h"
#include "level/modes/UpdatedTransitions.h"
#include "engine/base/RefPtr.h"
#include "rewards/BonusGameWheelSpinHandler.h"
#include "rewards/wheel/WheelSpinLayer.h"
#include "spin/SpinInputData.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/transitions/PendingTriggerTransitionContainer.h"
#include "spin/transitions/TriggerTransition.h"
#include "store/SpecialOfferHandler.h"
#include "support/GameSceneFixture.h"

namespace {

using engine::testing::expectViolation;
using gamescenetest::GameSceneParts;
using gamescenetest::GameSceneTest;
using Names = std::vector<std::string>;

constexpr const char* kOpenInGameScene = "OPEN_INGAME_SCENE";
constexpr int kFramesPerSecond = 60;

// An entered, idle level (level 1 unless a test opens another). The integers that
// "UPDATE_FREE_SPIN_COUNT" and "OPEN_INGAME_SCENE" carry are kept in order.
class GameSceneModesTest : public GameSceneTest {
protected:
    void SetUp() override { open(1); }
    void TearDown() override {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (engine::EventListener* listener : m_listeners) {
            dispatcher->removeEventListener(listener);
        }
        m_listeners.clear();
        SpecialOfferHandler::destroyInstance();
    }

    void open(int levelIndex) {
        if (levelIndex != 1) {
            destroyScene();
            parts.reset();
            parts = std::make_unique<GameSceneParts>(harness, levelIndex);
        }
        enterScene();
        ASSERT_TRUE(settle());
        parts->javaPart->clear();
        keepValues(HudLayer::kUpdateFreeSpinCountEvent, freeSpinCounts);
        keepValues(kOpenInGameScene, openedLevels);
    }
    void keepValues(const char* eventName, std::vector<int>& values) {
        m_listeners.push_back(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            eventName, [&values](engine::CustomEvent* event) {
                values.push_back(*static_cast<const int*>(event->getUserData()));
            }));
    }

    bool triggered() const { return !parts->spinner.getTriggerTransitions().empty(); }
    PrioritizedTransitionSet& pending() {
        return parts->modes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions();
    }
    // Appends and runs until the queue is empty again.
    void run(const std::function<void()>& append) {
        append();
        scene->getCommandQueue().start();
        ASSERT_GE(stepUntil([this] { return scene->getCommandQueue().isEmpty(); }), 0);
    }
    int activeFreeSpins() const { return parts->modes.getCurrentFreeSpinCount(); }
    std::string activeMode() const { return parts->modes.getActiveTransitionGameMode()->getName(); }
    bool freeSpinGridShown() const {
        return scene->getGridProvider().isGameModeCsbEqualToCurrent("FreeSpins") &&
               scene->getGridProvider().getGridLayerCsb()->isVisible();
    }
    const std::string* frontName() const {
        const auto& commands = scene->getCommandQueue().getCommands();
        return commands.empty() ? nullptr : &commands.front()->getName();
    }

    std::vector<int> freeSpinCounts;
    std::vector<int> openedLevels;

private:
    std::vector<engine::EventListener*> m_listeners;
};

// --- Pending transitions ------------------------------------------------------------------------------

TEST_F(GameSceneModesTest, TheSpinsTransitionsBecomePendingAndAnEqualPriorityKeepsTheFirst) {
    ASSERT_TRUE(drawOutcomeUntil([this] { return !triggered(); }));
    scene->addNewTriggerTransitionsCommandToCommandQueue();
    scene->addLevelTriggerAnimationStarterCommandQueue();
    scene->getCommandQueue().start();
    EXPECT_TRUE(scene->getCommandQueue().isEmpty()) << "no trigger animation without a pending transition";
    EXPECT_TRUE(pending().empty());

    ASSERT_TRUE(drawOutcomeUntil([this] { return triggered(); }));
    const TriggerTransition spun = parts->spinner.getTriggerTransitions().front();
    run([this] { scene->addNewTriggerTransitionsCommandToCommandQueue(); });
    ASSERT_EQ(pending().size(), 1u);
    EXPECT_EQ(pending().begin()->transitionType, spun.transitionType);
    EXPECT_EQ(pending().begin()->gameMode->getName(), "FreeSpins");

    // A transition of that priority waits already: the spin's one is not added beside it.
    pending().clear();
    pend("FreeSpins");
    run([this] { scene->addNewTriggerTransitionsCommandToCommandQueue(); });
    ASSERT_EQ(pending().size(), 1u);
    EXPECT_EQ(pending().begin()->transitionType, TransitionType::Direct);
    pending().clear();
}

// Each of them queues its step; with no triggered tile and no pick waiting, they all pass in the
// same frame and show nothing.
TEST_F(GameSceneModesTest, TheAnnouncementsAndTheTriggeredTilesLetTheQueueGoOnAtOnceWhenNothingWaits) {
    scene->addTriggeredTileAnimationCommandToCommanndQueue();
    scene->addPickAGameModeCommandToCommandQueue();
    scene->addHiddenSelectionPopupCommandToCommandQueue();
    EXPECT_EQ(scene->getCommandQueue().getCommands().size(), 3u);
    scene->getCommandQueue().start();
    EXPECT_TRUE(scene->getCommandQueue().isEmpty());
    EXPECT_TRUE(scene->getPopupLayer()->getChildren().empty());
}

// A chest pick that decides the free spins itself: the announcement shows no count before it.
// Level 1's free spins bring a transition-in, which changes the grid, so the pick's own grid
// change is skipped.
TEST_F(GameSceneModesTest, AHiddenSelectionOfTheFreeSpinsAnnouncesThemWithoutACountAndLeavesTheGrid) {
    pend("FreeSpins");
    TriggerTransition next = parts->modes.getPendingTriggerTransitionContainer().getNextTriggerTransition();
    next.transitionType = TransitionType::HiddenSelectionPopup;
    next.rewardOptions.type = GameModeProperty::Type::FreeSpinCount;
    next.rewardOptions.values = {5, 10, 15, 20, 25};
    parts->modes.getPendingTriggerTransitionContainer().updateNextTriggerTransition(next);

    scene->addFreeSpinPopupCommandToCommandQueueForHiddenSelection();
    scene->getCommandQueue().start();
    ASSERT_GE(stepUntil([this] { return !scene->getPopupLayer()->getChildren().empty(); }), 0);
    engine::Node* withoutCount = harness.find("**/nodeWithoutFreeSpins", scene->getPopupLayer());
    ASSERT_NE(withoutCount, nullptr);
    EXPECT_TRUE(withoutCount->isVisible());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(scene->getGridProvider().isGameModeCsbEqualToCurrent("FreeSpins"));
    EXPECT_EQ(pending().size(), 1u) << "the pick and the change come after the announcement";
    pending().clear();
}

// --- The change -----------------------------------------------------------------------------------

TEST_F(GameSceneModesTest, TheChangeUsesAFreeSpinOnlyAfterASpin) {
    struct Case {
        const char* label;
        bool meterButton;
        int usedFreeSpins;
    };
    for (const Case& c : {Case{"a spin", false, 1}, Case{"the meter button", true, 0}}) {
        SCOPED_TRACE(c.label);
        enterGameMode("FreeSpins");
        const int before = activeFreeSpins();
        freeSpinCounts.clear();
        run([&] {
            if (c.meterButton) {
                scene->addGameModeChangeByMeterActivationButton();
            } else {
                scene->addGameModeChangeCommandToCommandQueue(false);
            }
        });
        EXPECT_EQ(activeFreeSpins(), before - c.usedFreeSpins);
        EXPECT_EQ(freeSpinCounts, std::vector<int>{before - c.usedFreeSpins});
        EXPECT_FALSE(scene->isActiveGameModeChanged());
        leaveGameModes();
    }
}

TEST_F(GameSceneModesTest, TheChangeMarksTheActiveModeChangedExactlyWhenOneStartsOrResumes) {
    pend("FreeSpins");
    run([this] { scene->addGameModeChangeCommandToCommandQueue(false); });
    EXPECT_EQ(activeMode(), "FreeSpins");
    EXPECT_TRUE(scene->isActiveGameModeChanged());
    EXPECT_TRUE(scene->gameModeStartingPredicate());
    EXPECT_EQ(parts->javaPart->customKeyValues(CrashReportKeys::GAME_MODE), Names{"FreeSpins"});

    run([this] { scene->addGameModeChangeCommandToCommandQueue(false); });
    EXPECT_FALSE(scene->isActiveGameModeChanged());
    EXPECT_FALSE(scene->gameModeStartingPredicate());

    // The last free spin ends the mode; "Default" resumes.
    while (activeMode() == "FreeSpins") {
        run([this] { scene->addGameModeChangeCommandToCommandQueue(false); });
    }
    EXPECT_TRUE(scene->isActiveGameModeChanged());
    EXPECT_TRUE(scene->gameModeEndedPopupPredicate());
    EXPECT_EQ(parts->javaPart->customKeyValues(CrashReportKeys::GAME_MODE).back(), "Default");
}

// --- Closing and opening sequences -------------------------------------------------------------------

// The end of free spins with a popup transition: the total shows over the free spins' grid, then
// the grid goes back to the default one, and only then is a selected max bet shown again.
TEST_F(GameSceneModesTest, TheEndSequenceShowsTheTotalThenTransitionsOutAndChecksTheMaxBet) {
    // Nothing ended: every step is skipped at once.
    run([this] { scene->addGameModeEndSequenceToCommandQueue(); });
    EXPECT_EQ(activeMode(), "Default");
    EXPECT_TRUE(scene->getPopupLayer()->getChildren().empty());

    record({HudLayer::kBetChangedEvent});
    pend("FreeSpins", TransitionType::DirectFreeSpinPopup);
    scene->addGameModeChangeCommandToCommandQueue(false);
    scene->addGameModeStartedSequenceToCommandQueue();
    scene->getCommandQueue().start();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(freeSpinGridShown());
    parts->outcomes.setBonusGameResults(4500);
    while (activeMode() == "FreeSpins") {
        run([this] { scene->addGameModeChangeCommandToCommandQueue(false); });
    }
    parts->player.setPlayerCurrentBetIndex(2);
    scene->getHudLayer()->updateMaxBetCheckboxState();
    ASSERT_TRUE(scene->getHudLayer()->isMaxBetBtnSelected());
    events.clear();

    scene->addGameModeEndSequenceToCommandQueue();
    scene->getCommandQueue().start();
    harness.step();
    EXPECT_FALSE(scene->getPopupLayer()->getChildren().empty());
    EXPECT_TRUE(freeSpinGridShown()) << "the total shows over the free spins' grid";
    ASSERT_GE(stepUntil([this] { return !freeSpinGridShown(); }), 0);
    EXPECT_EQ(count(HudLayer::kBetChangedEvent), 0u) << "the bet comes after the grid";
    ASSERT_TRUE(settle());
    EXPECT_FALSE(freeSpinGridShown());
    EXPECT_EQ(count(HudLayer::kBetChangedEvent), 1u);
    leaveGameModes();
}

// The closing free spins always leave their total on the HUD; only a popup transition with a
// total shows the end popup, and the queue waits for it.
TEST_F(GameSceneModesTest, AFreeSpinModeThatEndsShowsItsTotalAndOnlyAPopupTransitionWithATotalShowsThePopup) {
    struct Case {
        const char* label;
        TransitionType type;
        long long total;
        bool popup;
    };
    for (const Case& c : {Case{"a popup transition with a total", TransitionType::DirectFreeSpinPopup, 4500, true},
                          Case{"a popup transition without a total", TransitionType::DirectFreeSpinPopup, 0, false},
                          Case{"a direct transition", TransitionType::Direct, 4500, false}}) {
        SCOPED_TRACE(c.label);
        pend("FreeSpins", c.type);
        scene->addGameModeChangeCommandToCommandQueue(false);
        scene->addGameModeStartedSequenceToCommandQueue();
        scene->getCommandQueue().start();
        ASSERT_TRUE(settle());
        parts->outcomes.setBonusGameResults(c.total);
        while (activeMode() == "FreeSpins") {
            run([this] { scene->addGameModeChangeCommandToCommandQueue(false); });
        }
        ASSERT_TRUE(scene->gameModeEndedPopupPredicate());
        scene->getHudLayer()->displayTotalWinAmount(1);
        scene->addGameModeEndSequenceToCommandQueue();
        scene->getCommandQueue().start();
        harness.step();
        // A total of 0 shows as an empty field.
        EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("**/txtWinAmount", scene->getHudLayer())->getString(),
                  c.total == 0 ? std::string() : TextUtils::formatWithCommas(c.total, -1));
        EXPECT_EQ(!scene->getPopupLayer()->getChildren().empty(), c.popup);
        ASSERT_TRUE(settle());
        leaveGameModes();
    }
}

// Free spins may play at a fixed bet: when they end, a selected max bet is shown again.
TEST_F(GameSceneModesTest, TheEndOfFreeSpinsRefreshesTheBetOnlyWithTheMaxBetSelected) {
    record({HudLayer::kBetChangedEvent});
    for (const int betIndex : {2, 1}) {
        const bool maxBet = betIndex == 2;
        SCOPED_TRACE(maxBet ? "the max bet" : "a lower bet");
        pend("FreeSpins");
        scene->addGameModeChangeCommandToCommandQueue(false);
        scene->addGameModeStartedSequenceToCommandQueue();
        scene->getCommandQueue().start();
        ASSERT_TRUE(settle());
        while (activeMode() == "FreeSpins") {
            run([this] { scene->addGameModeChangeCommandToCommandQueue(false); });
        }
        parts->player.setPlayerCurrentBetIndex(betIndex);
        scene->getHudLayer()->updateMaxBetCheckboxState();
        ASSERT_EQ(scene->getHudLayer()->isMaxBetBtnSelected(), maxBet);
        events.clear();
        scene->addGameModeEndSequenceToCommandQueue();
        scene->getCommandQueue().start();
        ASSERT_TRUE(settle());
        EXPECT_EQ(count(HudLayer::kBetChangedEvent), maxBet ? 1u : 0u);
        leaveGameModes();
    }
}

// The order is the rule: each step of a started mode sees what the steps before it set up.
TEST_F(GameSceneModesTest, TheStartedSequenceRunsItsStepsInOrder) {
    const Names names = built([this] { scene->addGameModeStartedSequenceToCommandQueue(); });
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "delayBeforeGameModeStarted");
    EXPECT_EQ(names.back(), "checkIfTriggerStackIsNotEmpty");
    EXPECT_TRUE(inOrder(names, {"delayBeforeGameModeStarted", "BonusGamePopupCommand",
                                "functionCommandWithDirectFreespinPredicate", "",
                                "functionCommandWithDirectFreespinPredicate", "updateFreeSpinMultiplierCommand",
                                "FreeSpinMultiplierApplierCommand", "updateFreeSpinCountCommand", "MeterUIHideCommand",
                                "functionCommandWithTransitionInPredicate", "parallelCommandForTransitionInSequence",
                                "functionCommandWithTransitionInPredicate",
                                "backgroundAnimationStarterCommandWithPredicate",
                                "SpecialOfferFreeSpinsMultiplierCommand", "MeterUIShowCommand", "bonusGameCommand",
                                "gameModeEndedPopupCommand", "updateHudCommand", "checkIfTriggerStackIsNotEmpty"}));
    // Nothing started: only the unconditioned counters run, and the queue goes on at once.
    freeSpinCounts.clear();
    run([this] { scene->addGameModeStartedSequenceToCommandQueue(); });
    EXPECT_TRUE(freeSpinCounts.empty());
}

// Three scatters on level 1: free spins in their own scene with transitions in and out, counted
// down by the spins that follow by themselves, then the end popup and the way back to "Default".
TEST_F(GameSceneModesTest, ThreeScattersPlayFreeSpinsInTheirOwnSceneAndReturnToDefault) {
    ASSERT_TRUE(drawOutcomeUntil([this] { return triggered(); }));
    scene->addAfterSpinCycleCommandsToCommandQueue();
    scene->getCommandQueue().start();
    ASSERT_GE(stepUntil([this] { return activeMode() == "FreeSpins"; }), 0);
    const int started = activeFreeSpins();
    EXPECT_GE(started, 8);
    EXPECT_LE(started, 12);

    // The transition-in: the new grid is switched in 0.5 s after the animation starts.
    ASSERT_GE(stepUntil([this] {
                  const std::string* front = frontName();
                  return front != nullptr && *front == "parallelCommandForTransitionInSequence";
              }),
              0);
    EXPECT_FALSE(freeSpinGridShown());
    EXPECT_EQ(stepUntil([this] { return freeSpinGridShown(); }), 30);
    ASSERT_FALSE(freeSpinCounts.empty());
    EXPECT_EQ(freeSpinCounts.back(), started);

    // The free spins count down spin by spin until the last one ends the mode.
    int lowest = started;
    int playStyleFrames = 0;
    bool endPopupShown = false;
    ASSERT_GE(stepUntil(
                  [&] {
                      if (activeMode() == "FreeSpins") {
                          lowest = std::min(lowest, activeFreeSpins());
                      }
                      // The first session's spins end during the free spins: the queue waits for
                      // the player's play style, which the player picks once the popup has opened.
                      if (engine::Node* casino = harness.find("**/Casino/BGImage", scene->getPopupLayer());
                          casino != nullptr && ++playStyleFrames == kFramesPerSecond) {
                          EXPECT_TRUE(harness.tap(casino));
                      }
                      for (engine::Node* popup : scene->getPopupLayer()->getChildren()) {
                          endPopupShown = endPopupShown || dynamic_cast<GameModeEndPopup*>(popup) != nullptr;
                      }
                      const std::string* front = frontName();
                      return front != nullptr && *front == "parallelCommandForTransitionOutSequence";
                  },
                  60 * 600),
              0);
    EXPECT_EQ(activeMode(), "Default");
    EXPECT_LT(lowest, started);
    const long long total = parts->outcomes.getGameModeCredits("FreeSpins");
    EXPECT_EQ(endPopupShown, total > 0) << "the free spins' total, when they won one, before the transition-out";
    EXPECT_TRUE(freeSpinGridShown());
    // Halfway through the 90-frame transition-out the default grid comes back.
    EXPECT_EQ(stepUntil([this] { return !freeSpinGridShown(); }), 45);
    ASSERT_TRUE(settle());
    EXPECT_EQ(activeMode(), "Default");
    EXPECT_FALSE(freeSpinGridShown());
    EXPECT_TRUE(scene->getGridProvider().getGridLayerCsb()->isVisible());
    EXPECT_TRUE(hudEnabled());
}

// Level 1 whose free-spin grid scene has no transition-in animation: the announcements change
// the grid themselves, under their popups.
class GameSceneModesWithoutTransitionInTest : public GameSceneModesTest {
protected:
    void SetUp() override {
        parts.reset();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::string gridScene = files->readText(std::string(SLOT_RESOURCES_DIR) + "levels/level1/GridLayerFreeSpins.csb");
        const std::string transitionIn = R"("name": "TransitionInAnimation")";
        const size_t at = gridScene.find(transitionIn);
        ASSERT_NE(at, std::string::npos);
        gridScene.replace(at, transitionIn.size(), R"("name": "Unused")");
        const std::string folder = harness.writablePath() + "withoutTransitionIn/";
        ASSERT_TRUE(files->createDirectory(folder));
        ASSERT_TRUE(files->writeText(folder + "GridLayerFreeSpins.csb", gridScene));
        files->addSearchPath(folder, true);
        parts = std::make_unique<GameSceneParts>(harness, 1);
        open(1);
        ASSERT_FALSE(scene->getGridProvider().isTransitionInAnimationDefined("FreeSpins"));
    }
    bool popupOpen() const { return !scene->getPopupLayer()->getChildren().empty(); }
};

TEST_F(GameSceneModesWithoutTransitionInTest, DirectFreeSpinsSwitchTheGridASecondAfterTheirPopupOpens) {
    pend("FreeSpins", TransitionType::DirectFreeSpinPopup);
    scene->addGameModeChangeCommandToCommandQueue(false);
    scene->addGameModeStartedSequenceToCommandQueue();
    scene->getCommandQueue().start();
    ASSERT_GE(stepUntil([this] { return popupOpen(); }), 0);
    EXPECT_FALSE(freeSpinGridShown());
    EXPECT_EQ(stepUntil([this] { return freeSpinGridShown(); }), kFramesPerSecond);
    EXPECT_TRUE(popupOpen());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(freeSpinGridShown());
}

TEST_F(GameSceneModesWithoutTransitionInTest, AHiddenSelectionSwitchesTheGridHalfASecondAfterItsPopupOpens) {
    pend("FreeSpins", TransitionType::HiddenSelectionPopup);
    scene->addFreeSpinPopupCommandToCommandQueueForHiddenSelection();
    scene->getCommandQueue().start();
    ASSERT_GE(stepUntil([this] { return popupOpen(); }), 0);
    EXPECT_FALSE(freeSpinGridShown());
    EXPECT_EQ(stepUntil([this] { return freeSpinGridShown(); }), kFramesPerSecond / 2);
    ASSERT_TRUE(settle());
    // The pick and the change come later: the transition still waits.
    EXPECT_EQ(pending().size(), 1u);
    pending().clear();
}

// --- Free-spin counters --------------------------------------------------------------------------------

TEST_F(GameSceneModesTest, AnOffersMultiplierMultipliesOnlyAStartingFreeSpinMode) {
    struct Case {
        const char* label;
        int offerMultiplier;  // 0: no offer runs
        int expectedFactor;
    };
    for (const Case& c : {Case{"no offer", 0, 1}, Case{"a triple free-spins offer", 3, 3}}) {
        SCOPED_TRACE(c.label);
        SpecialOfferHandler::destroyInstance();
        if (c.offerMultiplier > 0) {
            offertables::runOffer(SpecialOfferType::FREE_SPINS_MULTIPLIER, 600, c.offerMultiplier);
        }
        enterGameMode("FreeSpins");
        const int drawn = activeFreeSpins();
        freeSpinCounts.clear();
        const auto counters = [this] {
            scene->addFreeSpinMultiplierUpdaterCommandToCommandQueue();
            scene->addFreeSpinMultiplierApplierCommandToCommandQueue();
            scene->addFreeSpinCountUpdaterCommandToCommandQueue();
        };
        run(counters);
        EXPECT_EQ(activeFreeSpins(), drawn * c.expectedFactor);
        EXPECT_EQ(freeSpinCounts, std::vector<int>{drawn * c.expectedFactor});

        // A spin later nothing starts: no second multiplication, no count sent.
        parts->modes.processNextTriggerTransition(false);
        const int remaining = activeFreeSpins();
        freeSpinCounts.clear();
        run(counters);
        EXPECT_EQ(activeFreeSpins(), remaining);
        EXPECT_TRUE(freeSpinCounts.empty());
        leaveGameModes();
    }
}

TEST_F(GameSceneModesTest, AFreeSpinsOfferCannotBringAFactorOfOneOrLess) {
    // The offers table refuses it, so the counters only ever meet a real multiplication.
    offertables::runOffer(SpecialOfferType::FREE_SPINS_MULTIPLIER, 600, 1);
    EXPECT_FALSE(SpecialOfferHandler::isOfferActive(SpecialOfferType::FREE_SPINS_MULTIPLIER));
    EXPECT_TRUE(engine::FileUtils::getInstance()->fileExists(offertables::offersCachePath() + ".bad"));
    scene->addFreeSpinMultiplierUpdaterCommandToCommandQueue();
    scene->getCommandQueue().start();
    EXPECT_EQ(SpecialOfferHandler::getFreeSpinMultiplier(), 1);
    scene->getCommandQueue().clear();
}

// --- Another level -------------------------------------------------------------------------------------

TEST_F(GameSceneModesTest, TheSceneChangeOpensTheChosenLevelOnce) {
    run([this] { scene->addSceneChangeCommandToCommandQueue(); });
    EXPECT_TRUE(openedLevels.empty());

    scene->setSceneReplacementData(SceneReplacementData(3));
    run([this] { scene->addSceneChangeCommandToCommandQueue(); });
    EXPECT_EQ(openedLevels, std::vector<int>{3});
    EXPECT_EQ(scene->getSceneReplacementData().getLevelIndex(), -1);

    scene->setSceneReplacementData(SceneReplacementData(-2));
    scene->addSceneChangeCommandToCommandQueue();
    expectViolation([this] { scene->getCommandQueue().start(); }, "Level index should be greater or equal to 0");
    scene->getCommandQueue().clear();
    scene->setSceneReplacementData(SceneReplacementData(-1));
}

// --- A bonus game -------------------------------------------------------------------------------------

// Level 4's "WheelBonus" mode, here playing the built-in wheel, which the test shows and stops.
class GameSceneBonusModeTest : public GameSceneModesTest {
protected:

    void SetUp() override {
        open(4);
        std::string wheel = R"({"BetMultipliers": [20)";
        for (int i = 1; i < 16; ++i) {
            wheel += ", 1";
        }
        parts->bonusGames.loadWheelSpinData(wheel + "]}", 4);
    }
    // The level's wheel on the popup layer, or null.
    WheelSpinLayer* shownWheel() const {
        for (engine::Node* child : scene->getPopupLayer()->getChildren()) {
            if (auto* wheel = dynamic_cast<WheelSpinLayer*>(child)) return wheel;
        }
        return nullptr;
    }
    void pendWheelBonus() {
        TriggerTransition transition;
        transition.priority = 1;
        transition.tileId = 1;
        transition.gameMode = std::make_shared<GameMode>("WheelBonus");
        transition.gameMode->addProperty(std::make_shared<BonusGameNameProperty>("WheelSpin"));
        transition.transitionType = TransitionType::DirectBonusPopup;
        pending().insert(transition);
    }

};

// After the bonus game the rest of the spin's queue (here a stand-in for the tap-tile step) is
// dropped, the bonus mode ends and "Default" resumes; a level chosen meanwhile still opens.
TEST_F(GameSceneBonusModeTest, ABonusGamePaysThenTheTriggerStackIsCheckedAgainAndTheChosenLevelOpens) {
    pendWheelBonus();
    bool droppedRan = false;
    scene->addGameModeChangeCommandToCommandQueue(false);
    scene->addGameModeStartedSequenceToCommandQueue();
    scene->getCommandQueue().push(parts->factory.createFunctionCommand([&] { droppedRan = true; }, "tapTileCommand"));
    scene->addSceneChangeCommandToCommandQueue();
    scene->getCommandQueue().start();
    ASSERT_GE(stepUntil([this] { return shownWheel() != nullptr; }), 0);
    EXPECT_EQ(activeMode(), "WheelBonus");

    // The level-up of this spin chose level 4 while the bonus game played.
    scene->setSceneReplacementData(SceneReplacementData(4));
    const long long creditsBefore = parts->player.getCurrentCredits();
    const engine::RefPtr<WheelSpinLayer> wheel(shownWheel());
    ASSERT_GE(stepUntil([&] { return wheel->getParent() == nullptr; }), 0) << "the level's wheel collects by itself";
    ASSERT_TRUE(settle());
    EXPECT_GT(wheel->getTotalWin(), 0);
    EXPECT_EQ(parts->player.getCurrentCredits(), creditsBefore + wheel->getTotalWin());
    EXPECT_FALSE(droppedRan);
    EXPECT_EQ(activeMode(), "Default");
    EXPECT_EQ(openedLevels, std::vector<int>{4});
    EXPECT_TRUE(hudEnabled());
}

// Free spins paused by a bonus game on top of them resume with what was left of their
// multiplied count, announced again and not multiplied a second time.
TEST_F(GameSceneBonusModeTest, ResumedFreeSpinsAnnounceTheirRemainingCountWithoutASecondMultiplier) {
    offertables::runOffer(SpecialOfferType::FREE_SPINS_MULTIPLIER, 600, 2);
    const auto counters = [this] {
        scene->addFreeSpinMultiplierUpdaterCommandToCommandQueue();
        scene->addFreeSpinMultiplierApplierCommandToCommandQueue();
        scene->addFreeSpinCountUpdaterCommandToCommandQueue();
    };
    enterGameMode("FreeSpins");
    run(counters);
    const int multiplied = activeFreeSpins();
    parts->modes.processNextTriggerTransition(false);

    pendWheelBonus();
    parts->modes.processNextTriggerTransition(false);
    ASSERT_EQ(activeMode(), "WheelBonus");
    parts->modes.processNextTriggerTransition(false);
    ASSERT_EQ(activeMode(), "FreeSpins");
    ASSERT_NE(parts->modes.getUpdatedTransitions().getResumingTransition(), nullptr);
    const int remaining = activeFreeSpins();
    ASSERT_LT(remaining, multiplied);

    freeSpinCounts.clear();
    run(counters);
    EXPECT_EQ(activeFreeSpins(), remaining);
    EXPECT_EQ(freeSpinCounts, std::vector<int>{remaining});
    leaveGameModes();
}

}  // namespace
