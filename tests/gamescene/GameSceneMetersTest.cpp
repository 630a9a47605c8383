#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "commands/FunctionCommand.h"
#include "engine/testing/ContractAssertions.h"
#include "hud/HudLayer.h"
#include "hud/meters/MeterConfigData.h"
#include "hud/meters/MeterUI.h"
#include "level/GameMode.h"
#include "levelassets/LevelAssetsData.h"
#include "spin/SpinInputData.h"
#include "spin/spinner/SpinnerStateContainer.h"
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
};

TEST_F(GameSceneMetersTest, MeterUpdatesBlockTheQueueOnlyWhileAMeterWaitsForActivation) {
    struct Case {
        const char* label;
        std::function<bool()> outcome;
        Names expected;  // the unnamed function command starts the side queue
    };
    const std::vector<Case> cases = {
        {"no meter tile, none waiting", [this] { return !meterTiles() && !meterWaiting(); }, {}},
        {"meter tiles, none waiting", [this] { return meterTiles() && !meterWaiting(); },
         {"MeterAwardAnimationCommand", ""}},
        {"a meter waiting, no meter tile", [this] { return !meterTiles() && meterWaiting(); },
         {"MeterUIUpdateCommand"}},
        {"a meter waiting and meter tiles", [this] { return meterTiles() && meterWaiting(); },
         {"MeterAwardAnimationCommand", "MeterUIFlowCommand", "MeterUIUpdateCommand"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(drawOutcomeUntil(c.outcome));
        scene->getCommandQueue().clear();
        EXPECT_EQ(built([this] { scene->addMeterAnimationCommandsToCommandQueue(); }), c.expected);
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
        EXPECT_EQ(built([this] { scene->addActivateMeterCommandToCommandQueue(); }),
                  Names{"activateTransitionNoButtonCommand"});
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

TEST_F(GameSceneMetersTest, TheTouchWindowWaitsTwoSecondsDuringAutoSpinForAnActiveButton) {
    // Without auto-spin the window is skipped.
    ASSERT_TRUE(drawOutcomeUntil([this] { return meterWaiting(); }));
    scene->addMeterButtonUpdateCommandToCommandQueue();
    scene->addMeterButtonTouchTimeoutCommandToCommandQueue();
    EXPECT_EQ(queuedNames(), (Names{"MeterActivateButtonUpdateCommand", "MeterButtonTouchTimeoutCommand"}));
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

TEST_F(GameSceneMetersTest, APressReplacesTheQueuedCycleByTheMetersActivationSequence) {
    // The exit point is reached at the bet of 200; the player has lowered the bet since.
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

    // The scene's answer is checked before its queue runs on: the timeout's own listener
    // completes nothing that is left.
    std::string meterName = "M1";
    scene->getHudLayer()->activateAutoSpin(false);
    post(GameScene::kMeterActivateButtonPressedEvent, &meterName);
    EXPECT_TRUE(meterActivated());
    EXPECT_EQ(parts->player.getPlayerCurrentBet(), GameSceneParts::kBet);
    // The touch blocker came first and ran at the start; the activation listener waits for the
    // meter's flash-and-empty animation.
    Names expected = {"MeterActivationListenerCommand",
                      "MeterActivateButtonUpdateCommand", "removeTouchBlockerCommand"};
    expected.insert(expected.end(), kRespinSequence.begin(), kRespinSequence.end());
    EXPECT_EQ(queuedNames(), expected);
    // Once the pressed meter's view reports its animation the sequence runs to its end.
    harness.step(10);
    EXPECT_EQ(queuedNames().front(), "MeterActivationListenerCommand");
    post("M1_METER_ACTIVATION_STARTED_EVENT");
    ASSERT_TRUE(settle());
}

TEST_F(GameSceneMetersTest, AMeterWithoutAReachedExitPointCannotBeActivated) {
    ASSERT_FALSE(meterWaiting());
    expectViolation([this] { scene->meterActivateButtonPressed("M1"); },
                    "activatedMeterDataIt != m_meterNameToActivationData.cend()");
    scene->getCommandQueue().clear();
}

TEST_F(GameSceneMetersTest, MeterViewsHideWhenTheirModeIsPausedAndShowAfterTheTransitionIn) {
    EXPECT_EQ(built([this] {
                  scene->addMeterUIHideCommandQueue();
                  scene->addMeterUIShowCommandQueue();
              }),
              (Names{"MeterUIHideCommand", "", "MeterUIShowCommand"}));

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
}

}  // namespace
