#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/ActionCommand.h"
#include "engine/actions/IntervalActions.h"
#include "engine/services/KeyValueStore.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridStatus.h"
#include "hud/HudLayer.h"
#include "level/GameMode.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/transitions/TriggerTransition.h"
#include "spin/wins/WinManager.h"
#include "store/SpecialOfferHandler.h"
#include "support/GameSceneFixture.h"

namespace {

using gamescenetest::GameSceneParts;
using gamescenetest::GameSceneTest;

constexpr const char* kFastStopLine = "GameScene::spinButtonTouched CalledCase: m_gridLayer->fastStopAllReels()";
constexpr const char* kTryToSpinLine = "GameScene::spinButtonTouched CalledCase: tryToSpin()";
constexpr const char* kCancelLine = "GameScene::spinButtonTouched CalledCase: m_commandQueue.cancel()";

// Level 1 entered and idle: the scene-enter sequence has run and handed the HUD to the player.
class GameSceneSpinTest : public GameSceneTest {
protected:
    void SetUp() override {
        enterScene();
        ASSERT_TRUE(settle());
        parts->javaPart->clear();
    }

    size_t crashLines(const std::string& line) const {
        size_t found = 0;
        for (const std::string& logged : parts->javaPart->crashLogLines()) {
            found += logged == line ? 1 : 0;
        }
        return found;
    }
    long long credits() const { return parts->player.getCurrentCredits(); }
    void setCredits(long long amount) { parts->player.changeCreditsBy(amount - credits(), false, false, false); }
    long long spinWin() const { return scene->getCurrentSpinWin(); }
    void press() { post(HudLayer::kSpinPressedEvent); }
    // The active game mode becomes `name`, as a spin's trigger would make it.
    void enterGameMode(const std::string& name) {
        TriggerTransition transition;
        transition.priority = 1;
        transition.tileId = 1;
        transition.gameMode = parts->modes.createGameModeWithDefaultGameModeProperties(name);
        transition.transitionType = TransitionType::Direct;
        parts->modes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().insert(transition);
        parts->modes.processNextTriggerTransition(false);
        ASSERT_EQ(parts->modes.getActiveTransitionGameMode()->getName(), name);
    }
    // Holds the queue with a command that lasts until cancelled.
    void holdQueue() {
        auto hold = parts->factory.createActionCommand(scene.get(), engine::Delay::create(100.0f), "hold");
        hold->setCancellable(true);
        scene->getCommandQueue().push(hold);
        scene->getCommandQueue().start();
    }
    bool hudEnabled() const { return scene->getHudLayer()->isMainMenuButtonEnabled(); }
};

TEST_F(GameSceneSpinTest, ASpinRequestFastStopsMovingReelsCancelsABusyQueueAndOtherwiseSpins) {
    press();
    EXPECT_EQ(crashLines(kTryToSpinLine), 1u);
    EXPECT_EQ(gridLayer()->getGridStatus(), GridStatus::Spinning);
    EXPECT_EQ(credits(), GameSceneParts::kStartCredits - GameSceneParts::kBet + spinWin());

    harness.step(10);
    post(GameScene::kGridTouchedEvent);
    EXPECT_EQ(crashLines(kFastStopLine), 1u);
    EXPECT_NE(gridLayer()->getGridStatus(), GridStatus::Spinning);
    EXPECT_EQ(crashLines(kTryToSpinLine), 1u) << "no second spin is queued";
    ASSERT_TRUE(settle());

    holdQueue();
    press();
    EXPECT_EQ(crashLines(kCancelLine), 1u);
    EXPECT_EQ(crashLines(kTryToSpinLine), 1u);
    EXPECT_EQ(gridLayer()->getGridStatus(), GridStatus::Stopped);
    ASSERT_TRUE(settle());
}

}  // namespace
