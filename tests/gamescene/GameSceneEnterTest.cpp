#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamescene/GridLayer.h"
#include "gamescene/GridStatus.h"
#include "gamescene/WinlineDisplay.h"
#include "gamescene/WinlineLayer.h"
#include "gamescene/WinAnimationBuilder.h"
#include "hud/HudLayer.h"
#include "level/GameMode.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/transitions/TriggerTransition.h"
#include "spin/wins/WinManager.h"
#include "support/GameSceneFixture.h"

namespace {

using gamescenetest::GameSceneParts;
using gamescenetest::GameSceneTest;
using Names = std::vector<std::string>;

constexpr const char* kPlacementLine = "PlacementHandler::_showPlacementAt::invoked:onloadlevel,";

using GameSceneEnterTest = GameSceneTest;

TEST_F(GameSceneEnterTest, EnteringQueuesTheOpeningSequenceAndLocksTheHudUntilTheOpeningEnds) {
    enterScene();
    // The opening animation runs: the rest waits behind it.
    EXPECT_EQ(queuedNames(), (Names{"startLevelOppeningAnimationCommand", "backgroundAnimationStarterCommand",
                                    "MeterUIShowCommand", "delayBeforeRespinCommand", "respinCommand",
                                    "enableHudButtonsCommand", "", "ShowOnLoadLevelPlacementCommand"}));
    EXPECT_FALSE(hudEnabled());
    const std::vector<std::string> modes = parts->javaPart->customKeyValues(GameScene::kGameModeCrashKey);
    ASSERT_FALSE(modes.empty());
    EXPECT_EQ(modes.back(), "Default");

    const int frames = stepUntil([this] { return hudEnabled(); });
    EXPECT_GT(frames, 1);
    EXPECT_TRUE(scene->getCommandQueue().isEmpty());
    EXPECT_EQ(crashLines(kPlacementLine), 1u);
}

// Back from a failed switch to another level: the notice runs once while the sequence is built,
// in place of the level-load placement.
TEST_F(GameSceneEnterTest, APendingLobbyActionRunsOnceInPlaceOfThePlacement) {
    int runs = 0;
    parts->bundles.setPendingLobbyAction([&runs] { ++runs; });
    enterScene();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(parts->bundles.hasPendingLobbyAction());
    const Names queued = queuedNames();
    EXPECT_EQ(queued.back(), "");
    ASSERT_TRUE(settle());
    EXPECT_EQ(crashLines(kPlacementLine), 0u);

    scene->addSceneEnterCommandQueue();
    EXPECT_EQ(queuedNames().back(), "ShowOnLoadLevelPlacementCommand");
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(crashLines(kPlacementLine), 1u);
}

TEST_F(GameSceneEnterTest, TheLevelLoadPlacementShowsInTheDefaultGameModeOnly) {
    enterScene();
    ASSERT_TRUE(settle());
    enterGameMode("FreeSpins");
    parts->javaPart->clear();
    scene->addPlacemenShowCommandQueue();
    scene->getCommandQueue().start();
    EXPECT_TRUE(scene->getCommandQueue().isEmpty());
    EXPECT_EQ(crashLines(kPlacementLine), 0u);
}

}  // namespace
