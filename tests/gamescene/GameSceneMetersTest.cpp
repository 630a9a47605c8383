#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "commands/FunctionCommand.h"
#include "engine/testing/ContractAssertions.h"
#include "hud/HudLayer.h"
#include "hud/meters/MeterConfigData.h"
#include "hud/meters/MeterEventNameProvider.h"
#include "hud/meters/MeterUI.h"
#include "hud/meters/MeterUIImpl.h"
#include "level/modes/GameMode.h"
#include "level/modes/UpdatedTransitions.h"
#include "levelassets/LevelAssetsData.h"
#include "spin/SpinInputData.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/transitions/PendingTriggerTransitionContainer.h"
#include "spin/transitions/TriggerTransition.h"
#include "gamescene/Level2SceneTest.h"
#include "support/GameSceneFixture.h"

namespace {

using engine::testing::expectViolation;
using gamescenetest::GameSceneParts;
using Names = std::vector<std::string>;

constexpr int kFramesPerSecond = 60;
const Names kRespinSequence = {"delayBeforeRespinCommand", "respinCommand", "enableHudButtonsCommand", ""};

// Level 2 entered and idle: its base mode has the meter "M1", filled by Coin tiles, reaching its
// exit point into "FreeSpins" at 50, and shows the meter's activation button.
class GameSceneMetersTest : public gamescenetest::Level2SceneTest {
protected:
    void SetUp() override {
        Level2SceneTest::SetUp();
        ASSERT_EQ(parts->meterUI.getMeterUIs().size(), 1u);
    }
    bool meterTiles() const { return !parts->meters.getMeterTilePositions().empty(); }
    bool meterWaiting() const { return !parts->meters.getMeterNameToActivationData().empty(); }
    bool meterActivated() const {
        const auto& waiting = parts->meters.getMeterNameToActivationData();
        return waiting.count("M1") == 1 && waiting.at("M1").isActivated;
    }
    // The level's meter configuration, which a test may change for the scene to read.
    std::map<std::string, MeterConfigData>& meterConfigs() {
        return const_cast<LevelAssetsData&>(parts->levelAssets.getLevelAssetsData(2)).gameModeNameToMeterConfigData;
    }
    bool buttonActive() const { return parts->meterUI.getMeterUIs().front()->isMeterButtonActive(); }
    std::string activeMode() const { return parts->modes.getActiveTransitionGameMode()->getName(); }
    const PrioritizedTransitionSet& pending() {
        return parts->modes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions();
    }
};

// While a meter waits for activation the queue goes on only once its bar has filled, since the
// activation steps read the bar's final state; otherwise the bar fills beside the rest of the cycle.
TEST_F(GameSceneMetersTest, MeterUpdatesBlockTheQueueOnlyWhileAMeterWaitsForActivation) {
    const std::string barFilled =
        MeterEventNameProvider::getMeterEventName("M1", MeterUIImpl::kProgressBarAnimationCompletedEvent);
    record({barFilled});
    struct Case {
        const char* label;
        std::function<bool()> outcome;
        bool barFills;
        bool goesOnAfterTheBar;
    };
    const int kAwardFrames = static_cast<int>(1.2f * kFramesPerSecond) - 1;
    const std::vector<Case> cases = {
        {"no meter tile, none waiting", [this] { return !meterTiles() && !meterWaiting(); }, false, false},
        {"meter tiles, none waiting", [this] { return meterTiles() && !meterWaiting(); }, true, false},
        {"a meter waiting, no meter tile", [this] { return !meterTiles() && meterWaiting(); }, true, true},
        {"a meter waiting and meter tiles", [this] { return meterTiles() && meterWaiting(); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(drawOutcomeUntil(c.outcome));
        scene->getCommandQueue().clear();
        events.clear();
        scene->addMeterAnimationCommandsToCommandQueue();
        // A marker after the meter steps notes whether the bar had filled when the queue went on.
        std::optional<bool> barFilledFirst;
        scene->getCommandQueue().push(parts->factory.createFunctionCommand(
            [&] { barFilledFirst = count(barFilled) == 1; }, "marker"));
        scene->getCommandQueue().start();
        const int frames = stepUntil([&] { return barFilledFirst.has_value(); });
        ASSERT_GE(frames, 0);
        // Meter tiles play their award animation first, whatever waits.
        EXPECT_EQ(frames >= kAwardFrames, meterTiles());
        ASSERT_TRUE(settle());
        EXPECT_EQ(*barFilledFirst, c.goesOnAfterTheBar);
        // A bar filling beside the queue may still run once the queue is empty.
        harness.step(3 * kFramesPerSecond);
        EXPECT_EQ(count(barFilled), c.barFills ? 1u : 0u);
    }
}

TEST_F(GameSceneMetersTest, TheAwardAnimationHoldsTheQueueWhileFlowAndUpdateRunBesideIt) {
    ASSERT_TRUE(drawOutcomeUntil([this] { return meterTiles() && !meterWaiting(); }));
    scene->addMeterAnimationCommandsToCommandQueue();
    // A marker after the meter steps shows when the main queue goes on.
    bool goneOn = false;
    scene->getCommandQueue().push(parts->factory.createFunctionCommand([&goneOn] { goneOn = true; }, "marker"));
    scene->getCommandQueue().start();
    const int frames = stepUntil([&goneOn] { return goneOn; });
    EXPECT_GE(frames, static_cast<int>(1.2f * kFramesPerSecond) - 1);
    EXPECT_LE(frames, static_cast<int>(1.2f * kFramesPerSecond) + 2);
    ASSERT_TRUE(settle());
}

TEST_F(GameSceneMetersTest, AReachedMeterActivatesByItselfOnlyWithoutAnActivationButton) {
    ASSERT_TRUE(drawOutcomeUntil([this] { return meterWaiting(); }));
    struct Case {
        const char* label;
        std::function<void()> configure;
        bool activates;
    };
    const MeterConfigData shown = meterConfigs().at("Default");
    const std::vector<Case> cases = {
        {"the button is shown", [] {}, false},
        {"the mode's button is not shown",
         [this, &shown] { meterConfigs().insert_or_assign("Default", MeterConfigData(false, shown.getMeterTileConfigSet())); },
         true},
        {"the mode has no meter configuration", [this] { meterConfigs().erase("Default"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        meterConfigs().insert_or_assign("Default", shown);
        c.configure();
        scene->addActivateMeterCommandToCommandQueue();
        scene->getCommandQueue().start();
        harness.step();
        EXPECT_TRUE(scene->getCommandQueue().isEmpty());
        EXPECT_EQ(meterActivated(), c.activates);
        if (c.activates) {
            // The new-trigger step of the same cycle takes the meter's transition from here.
            const std::vector<TriggerTransition> transitions = parts->meters.utilizeActiveTriggerTransitions();
            ASSERT_EQ(transitions.size(), 1u);
            EXPECT_EQ(transitions.front().gameMode->getName(), "FreeSpins");
            ASSERT_TRUE(drawOutcomeUntil([this] { return meterWaiting(); }));
        }
    }
    meterConfigs().insert_or_assign("Default", shown);
}

// Without its button a reached meter activates in the after-spin cycle, and the new-trigger
// step right behind makes its mode pending, so the mode starts before any other spin.
TEST_F(GameSceneMetersTest, AMeterThatActivatesByItselfStartsItsModeInTheSameCycle) {
    parts->playerTypes.setPlayerTypeChoiceAsMade();
    const MeterConfigData shown = meterConfigs().at("Default");
    meterConfigs().insert_or_assign("Default", MeterConfigData(false, shown.getMeterTileConfigSet()));
    // The reels are not turned: an outcome whose rubies or tap tiles would play on them is left out.
    ASSERT_TRUE(drawOutcomeUntil([this] {
        return meterWaiting() && parts->spinner.getTriggerDetector().getTriggerTransitions().empty() &&
               parts->outcomes.getCurrentSpinRubiesCount() == 0 && parts->spinner.getTapTilePositionsContainer().empty();
    }));
    scene->addAfterSpinCycleCommandsToCommandQueue();
    scene->getCommandQueue().start();
    ASSERT_GE(stepUntil([this] { return activeMode() == "FreeSpins"; }), 0);
    EXPECT_FALSE(meterWaiting()) << "the new-trigger step took the activated meter's transition";
    EXPECT_EQ(crashLines("GameScene::addRespinSequenceToCommandQueue::tryToSpin()"), 0u) << "no spin came between";
    ASSERT_TRUE(settle(kFramesPerSecond * 600));
    EXPECT_EQ(activeMode(), "Default");
}

TEST_F(GameSceneMetersTest, TheTouchWindowWaitsTwoSecondsDuringAutoSpinForAnActiveButton) {
    // Without auto-spin the window is skipped.
    ASSERT_TRUE(drawOutcomeUntil([this] { return meterWaiting(); }));
    scene->addMeterButtonUpdateCommandToCommandQueue();
    scene->addMeterButtonTouchTimeoutCommandToCommandQueue();
    scene->getCommandQueue().start();
    harness.step();
    EXPECT_TRUE(scene->getCommandQueue().isEmpty());
    ASSERT_TRUE(buttonActive());

    scene->getHudLayer()->activateAutoSpin(true);
    scene->addMeterButtonTouchTimeoutCommandToCommandQueue();
    scene->getCommandQueue().start();
    const int frames = stepUntil([this] { return scene->getCommandQueue().isEmpty(); });
    EXPECT_GE(frames, 2 * kFramesPerSecond - 1);
    EXPECT_LE(frames, 2 * kFramesPerSecond + 2);
    scene->getHudLayer()->activateAutoSpin(false);
}

TEST_F(GameSceneMetersTest, APressReplacesTheQueuedCycleByTheMetersGameModeSequence) {
    // The exit point is reached at the bet of 200; the player has lowered the bet since. The
    // player chose a play style earlier, so no choice interrupts the free spins.
    parts->playerTypes.setPlayerTypeChoiceAsMade();
    ASSERT_TRUE(drawOutcomeUntil([this] { return meterWaiting(); }));
    parts->player.setPlayerCurrentBetIndex(0);
    ASSERT_EQ(parts->player.getPlayerCurrentBet(), 100);
    scene->getHudLayer()->enableButtons(true);
    scene->getHudLayer()->activateAutoSpin(true);
    scene->addMeterButtonUpdateCommandToCommandQueue();
    scene->addMeterButtonTouchTimeoutCommandToCommandQueue();
    scene->addRespinSequenceToCommandQueue();
    scene->getCommandQueue().start();
    harness.step(30);
    ASSERT_EQ(queuedNames().front(), "MeterButtonTouchTimeoutCommand");

    // Within the touch window the player stops auto-spin and taps the meter's button: the rest
    // of the cycle, whose respin decision would hand the HUD back, is dropped unrun.
    scene->getHudLayer()->activateAutoSpin(false);
    engine::Node* button = harness.find("**/btnActivator", scene.get());
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(harness.tap(button));
    EXPECT_TRUE(meterActivated());
    EXPECT_EQ(parts->player.getPlayerCurrentBet(), GameSceneParts::kBet);
    EXPECT_FALSE(hudEnabled());
    // The touch blocker came first and ran at once; the activation listener waits for the
    // meter's flash-and-empty animation. No generic transition popup is offered here. The order
    // is the rule: the meter's mode runs its whole sequence before the respin decision.
    const Names queued = queuedNames();
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(queued.front(), "MeterActivationListenerCommand");
    EXPECT_TRUE(inOrder(queued, {"MeterActivationListenerCommand", "addNewTriggerTransitionsCommand",
                                 "pickAGameModeCommand", "parallelFreeSpinPopupAndGridChangeCommands",
                                 "hiddenSelectionPopupCommand", "changeGameModeCommand", "gameModeEndedPopupCommand",
                                 "checkForMaxBetCommand", "delayBeforeGameModeStarted", "checkIfTriggerStackIsNotEmpty",
                                 "MeterActivateButtonUpdateCommand", "removeTouchBlockerCommand"}));
    ASSERT_GE(queued.size(), kRespinSequence.size());
    EXPECT_EQ(Names(queued.end() - static_cast<long>(kRespinSequence.size()), queued.end()), kRespinSequence);
    EXPECT_EQ(std::count(queued.begin(), queued.end(), "GenericTransitionPopupCommand"), 0);

    // Once the animation has played, the meter's mode starts from this same sequence; the HUD
    // stays locked, since its free spins go on by themselves.
    ASSERT_GE(stepUntil([this] { return activeMode() == "FreeSpins"; }), 0);
    EXPECT_TRUE(pending().empty());
    ASSERT_GE(stepUntil([this] { return queuedNames().front() == "delayBeforeRespinCommand"; }), 0);
    EXPECT_FALSE(hudEnabled());
    ASSERT_TRUE(settle(kFramesPerSecond * 600));
    EXPECT_EQ(activeMode(), "Default");
    EXPECT_TRUE(hudEnabled());
}

TEST_F(GameSceneMetersTest, AMeterWithoutAReachedExitPointCannotBeActivated) {
    ASSERT_FALSE(meterWaiting());
    expectViolation([this] { scene->meterActivateButtonPressed("M1"); },
                    "activatedMeterDataIt != m_meterNameToActivationData.cend()");
    scene->getCommandQueue().clear();
}

TEST_F(GameSceneMetersTest, MeterViewsHideWhenTheirModeIsPausedAndShowAfterTheTransitionIn) {
    // Nothing ended or paused: the views stay.
    scene->addMeterUIHideCommandQueue();
    scene->getCommandQueue().start();
    harness.step();
    ASSERT_TRUE(scene->getCommandQueue().isEmpty());
    EXPECT_EQ(parts->meterUI.getMeterUIs().size(), 1u);
    EXPECT_TRUE(parts->meterUI.getMeterUIs().front()->isShown());

    // Free spins start on top of the base mode, which is paused.
    enterGameMode("FreeSpins");
    scene->addMeterUIHideCommandQueue();
    scene->getCommandQueue().start();
    ASSERT_TRUE(stepUntil([this] { return scene->getCommandQueue().isEmpty(); }) >= 0);
    EXPECT_TRUE(parts->meterUI.getMeterUIs().empty());
    // Nothing starts or resumes meanwhile: no views come back.
    scene->addMeterUIShowCommandQueue();
    scene->getCommandQueue().start();
    ASSERT_TRUE(stepUntil([this] { return scene->getCommandQueue().isEmpty(); }) >= 0);
    EXPECT_TRUE(parts->meterUI.getMeterUIs().empty());

    // The last free spin ends them; the base mode with its meter resumes and shows it again.
    while (activeMode() == "FreeSpins") {
        parts->modes.processNextTriggerTransition(false);
    }
    ASSERT_NE(parts->modes.getUpdatedTransitions().getResumingTransition(), nullptr);
    scene->addMeterUIShowCommandQueue();
    scene->getCommandQueue().start();
    ASSERT_TRUE(stepUntil([this] { return scene->getCommandQueue().isEmpty(); }) >= 0);
    ASSERT_EQ(parts->meterUI.getMeterUIs().size(), 1u);
    EXPECT_TRUE(parts->meterUI.getMeterUIs().front()->isShown());
}

}  // namespace
