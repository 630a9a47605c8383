/*
 * Launches the whole application in a test harness and checks what each phase leaves behind: the
 * view and frame loop, the messages to the Java side, the patches in the store's file, the loading
 * scene, and the switch between background and foreground. The tests call launch() and then step
 * frames by hand, so they can look between the launch and the first frame. After kFramesToLobby
 * frames the loading chain has reached the main menu.
 */
#include <string>
#include <vector>

#include "LaunchTestSupport.h"
#include "commonui/SoundsHandler.h"
#include "engine/app/View.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/LogCapture.h"
#include "shell/GameLogoNode.h"
#include "shell/GamePatchHandler.h"
#include "shell/LoadingChain.h"
#include "shell/LoadingSceneWithEngineUI.h"

namespace {

using shelltest::LaunchTest;


TEST_F(LaunchTest, LaunchWithoutAViewCreatesOneNamedViviDozaAndPreparesTheFrameLoop) {
    engine::Director* director = engine::Director::getInstance();
    // Without a view, the launch has to take the branch that creates one.
    director->setView(nullptr);
    // Stats on and a half-second interval are values the launch must overwrite; otherwise the
    // checks below could pass on what was there before.
    director->setDisplayStats(true);
    director->setAnimationInterval(0.5);

    launch();

    ASSERT_NE(director->getView(), nullptr);
    EXPECT_EQ(director->getView()->getName(), "ViviDoza");
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
}

TEST_F(LaunchTest, AnExistingViewIsReused) {
    engine::View* view = engine::Director::getInstance()->getView();
    ASSERT_NE(view, nullptr);
    // A copy, so that a rename of the same view object during the launch would be noticed.
    const std::string name = view->getName();

    launch();

    EXPECT_EQ(engine::Director::getInstance()->getView(), view);
    EXPECT_EQ(view->getName(), name);
}

// The store written to its file, so that the patches' flush can be seen on disk.
class LaunchOnDiskTest : public LaunchTest {
protected:
    LaunchOnDiskTest() : LaunchTest(shelltest::storeOnDiskOptions()) {}
};

TEST_F(LaunchOnDiskTest, LaunchPostsTheContextLogsRegistersRoutesAndStoresThePatches) {
    // Only growth is checked, because the count is static and may already hold selectors from
    // before this launch.
    const size_t selectorsBefore = NDKHelper::getSelectorCount();
    launch();

    std::vector<std::string> contextKeys;
    // Other keys may be posted as well. The filter keeps these two, so the comparison fixes their
    // order and that each is sent once.
    for (const auto& message : javaPart->messagesNamed("_setCrashlyticsCustomKey")) {
        const std::string key = message.params.asValueMap().at("key").asString();
        if (key == "TotalDeviceRAMInMB" || key == "RESOLUTION") {
            contextKeys.push_back(key);
        }
    }
    EXPECT_EQ(contextKeys, (std::vector<std::string>{"TotalDeviceRAMInMB", "RESOLUTION"}));
    EXPECT_GT(NDKHelper::getSelectorCount(), selectorsBefore);
    // A 2048-pixel frame needs no resolution patch; the others are applied and on disk.
    const std::string file = engine::FileUtils::getInstance()->readText(harness.writablePath() + "KeyValueStore.plist");
    EXPECT_EQ(file.find(GamePatchHandler::kResolutionPatchKey), std::string::npos);
    for (const char* key : {GamePatchHandler::kOldMiniGamePatchKey, GamePatchHandler::kDailyBonusPatchKey,
                            GamePatchHandler::kMoreGamesRemovePatchKey}) {
        EXPECT_NE(file.find(key), std::string::npos) << key;
    }
}

// No frame runs in the background to write what changed since the last one (a touch's change), and
// a backgrounded app may be killed: going there writes it.
TEST_F(LaunchOnDiskTest, GoingToTheBackgroundWritesWhatChangedSinceTheLastFrame) {
    launch();
    // The launch's own work has to be over first, so that the writes seen below come from the
    // background step alone.
    harness.step(kFramesToLobby);
    // The first session's end is written anyway; a later one changes no first-session key.
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    // This frame writes what the return to the foreground changed, so the next change is the only
    // one outstanding.
    harness.step();
    const std::string file = harness.writablePath() + "KeyValueStore.plist";
    engine::KeyValueStore::getInstance()->setString("changed_between_frames", "kept");
    // Shows that setting a value does not write the file by itself, so the entry found after the
    // next call was written by going to the background.
    EXPECT_EQ(engine::FileUtils::getInstance()->readValueMap(file).count("changed_between_frames"), 0u);
    app->applicationDidEnterBackground();
    EXPECT_EQ(engine::FileUtils::getInstance()->readValueMap(file).at("changed_between_frames"),
              engine::Value("kept"));
}

TEST_F(LaunchTest, TheLogoLoadingSceneIsOnScreenBeforeTheFactoryReportsProgress) {
    launch();
    engine::Director* director = engine::Director::getInstance();
    // No frame has run yet, so the scene is still pending and not the running one.
    auto* loading = dynamic_cast<LoadingSceneWithEngineUI*>(director->getPendingScene());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(factory().getLoadingScene(), loading);
    engine::Node* slot = harness.find("**/levelButtonNode", loading);
    ASSERT_NE(slot, nullptr);
    // The slot for the level button holds the logo and nothing else.
    ASSERT_EQ(slot->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<GameLogoNode*>(slot->getChildren().front()), nullptr);

    // One frame makes the switch and starts the chain, but the caption stays at 0% because
    // progress is first reported in the frame after it.
    harness.step();  // the scene switch, then the first task
    EXPECT_EQ(director->getRunningScene(), loading);
    EXPECT_EQ(caption(loading), "LOADING... 0%");
    harness.step();  // the first report
    EXPECT_EQ(caption(loading), "LOADING... 3%");
}

TEST_F(LaunchTest, ASecondLaunchKeepsTheRunningFactoryAndChain) {
    launch();
    GameFactory* first = app->getGameFactory();
    // A few frames in, the chain is under way but not done, so the second launch arrives in the
    // middle of loading.
    harness.step(3);
    // Tasks added a second time would raise this sum, so an equal weight later means the chain was
    // not filled again.
    const int totalWeight = first->getLoadingChain()->getTotalWeight();

    // Capturing starts after the first launch, so the one "already running" line belongs to the
    // second.
    engine::testing::LogCapture log;
    launch();  // no second resolution choice: that would stop the program

    EXPECT_EQ(app->getGameFactory(), first);
    EXPECT_EQ(first->getLoadingChain()->getTotalWeight(), totalWeight);
    EXPECT_EQ(log.countContaining("already running"), 1u);
    // The chain that was interrupted by the second launch must still run to its end and open the
    // main menu.
    harness.step(kFramesToLobby);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(engine::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(LaunchTest, BackgroundAndForegroundEachActOnceUntilTheOtherComes) {
    launch();
    harness.step(kFramesToLobby);
    engine::Director* director = engine::Director::getInstance();

    // The app counts as in the foreground from its launch, so this call finds no change of state.
    app->applicationWillEnterForeground();  // already in the foreground: nothing
    EXPECT_EQ(countOf(javaPart->crashLogLines(), "Entering Foreground"), 0u);
    EXPECT_EQ(factory().getForegroundStepCount(), 0);

    // Called twice in a row: the state is left on the first call, so the second adds no log line,
    // no step and no further muting.
    app->applicationDidEnterBackground();
    app->applicationDidEnterBackground();
    EXPECT_FALSE(app->isInForeground());
    EXPECT_TRUE(SoundsHandler::isMuted());
    EXPECT_EQ(countOf(javaPart->crashLogLines(), "Entering Background"), 1u);
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(factory().getBackgroundStepCount(), 1);

    // The same rule in the other direction. One pair of calls brings back sound and animation and
    // counts a single foreground step.
    app->applicationWillEnterForeground();
    app->applicationWillEnterForeground();
    EXPECT_TRUE(app->isInForeground());
    EXPECT_FALSE(SoundsHandler::isMuted());
    EXPECT_EQ(countOf(javaPart->crashLogLines(), "Entering Foreground"), 1u);
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(factory().getForegroundStepCount(), 1);
}

}  // namespace
