#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "core/EventNames.h"
#include "engine/testing/LogCapture.h"
#include "lobby/tiles/LevelDownloadProgressMeter.h"

namespace {

using namespace lobbytest;

// Game 1 is open and shipped, game 2 asks for more stars than the player has, game 4 is open
// and its bundle (shipped level 3's files) waits on the server.
class MainMenuTapTest : public LobbyTest {
protected:
    MainMenuTapTest() {
        initializeWith({localRow(1), localRow(2, {{"UnlockStars", Value(9)}}), shippedLevelBundleRow(4, 3)});
        scene = openLobby();
        layer = layerOf(scene);
        javaPart->clear();
    }
    void release(int levelId) { harness.tap(tileOf(scene, levelId)); }

    EventLog events{{EventNames::OPEN_INGAME_SCENE, MainMenuLayer::kLevelNotReadyEvent,
                     EventNames::UNSUPPORTED_LEVEL_SELECTED, EventNames::OPEN_DOWNLOAD_FAILURE_POPUP}};
    MainMenuScene* scene = nullptr;
    MainMenuLayer* layer = nullptr;
};

TEST_F(MainMenuTapTest, TouchesThatAreNotAReleaseOnThePictureOrComeWhileInTheBackgroundAreIgnored) {
    MainMenuLevelButton* open = tileOf(scene, 1);
    ASSERT_NE(open, nullptr);
    struct Case {
        const char* what;
        engine::ui::Widget::TouchEventType phase;
    };
    // No touch has ended on the tile: its release point lies off the picture.
    for (const Case& c : {Case{"release off the picture", engine::ui::Widget::TouchEventType::Ended},
                          Case{"drag", engine::ui::Widget::TouchEventType::Moved},
                          Case{"press", engine::ui::Widget::TouchEventType::Began}}) {
        SCOPED_TRACE(c.what);
        layer->levelButtonPressed(open, c.phase);
    }
    post(EventNames::APP_COMES_BACKGROUND);
    release(1);
    EXPECT_EQ(clicks(), 0u);
    EXPECT_TRUE(events.entries.empty());
    EXPECT_FALSE(layer->isInputBlocked());

    post(EventNames::APP_COMES_FOREGROUND);
    release(1);
    EXPECT_EQ(events.count(EventNames::OPEN_INGAME_SCENE), 1u) << "taps count again in the foreground";
}

TEST_F(MainMenuTapTest, ALockedGameClicksAndPlaysItsTilesLockAnimationOnly) {
    release(2);
    EXPECT_EQ(clicks(), 2u) << "the lobby's click and the lock animation's own";
    EXPECT_TRUE(tileOf(scene, 2)->isUnlockAnimationRunning());
    EXPECT_TRUE(events.entries.empty());
    EXPECT_FALSE(layer->isInputBlocked());
}

TEST_F(MainMenuTapTest, AMissingBundleDownloadsOnItsTileAndNothingOpensWhenItArrives) {
    release(4);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_NE(tileOf(scene, 4)->getProgressMeter(), nullptr) << "the tile shows the download";
    finishDownloads();
    EXPECT_EQ(bundleEvents, (std::vector<Result>{{4, true}}));
    EXPECT_TRUE(events.entries.empty()) << "the player taps again to open it";
    EXPECT_FALSE(layer->isInputBlocked());
}

// The bundle arrived whole and was damaged on the device afterwards: the tap reads it, refuses it
// without stopping, marks it for a new fetch and asks for the download-failed popup; the lobby
// stays open to taps and the next tap downloads it again.
TEST_F(MainMenuTapTest, ADownloadedGameThatNoLongerReadsWholeIsOfferedForDownloadAgain) {
    release(4);
    finishDownloads();
    ASSERT_EQ(bundleEvents, (std::vector<Result>{{4, true}}));
    const std::string definition = LevelConfigHandler::getLevelPathByIndex(4) + "LevelConfig.json";
    const std::string text = files()->readText(definition);
    ASSERT_TRUE(files()->writeText(definition, text.substr(0, text.size() / 2)));
    engine::testing::LogCapture log;
    release(4);
    ASSERT_EQ(events.names(), std::vector<std::string>{EventNames::OPEN_DOWNLOAD_FAILURE_POPUP});
    EXPECT_EQ(events.entries[0].levelId, 4);
    EXPECT_EQ(log.errorsContaining("downloaded level 4 refused: " + definition + ": Levels JSON file contains error."),
              1u);
    EXPECT_TRUE(LevelConfigHandler::isLevelBundleUpdateNeeded(4));
    EXPECT_FALSE(layer->isInputBlocked());

    release(4);
    EXPECT_NE(tileOf(scene, 4)->getProgressMeter(), nullptr) << "the tile downloads it again";
    finishDownloads();
    EXPECT_EQ(bundleEvents, (std::vector<Result>{{4, true}, {4, true}}));
}

TEST_F(MainMenuTapTest, AnOpenGameBlocksTheLobbyForGoodAndGoesToTheShell) {
    release(1);
    ASSERT_EQ(events.names(), std::vector<std::string>{"OPEN_INGAME_SCENE"});
    EXPECT_EQ(events.entries[0].levelId, 1);
    EXPECT_EQ(parts->player.currentLevelIndex, 1);
    EXPECT_EQ(uiEvents(), std::vector<std::string>{"level_button_1/main_menu/button/click"});
    EXPECT_TRUE(layer->isInputBlocked());
    EXPECT_TRUE(layer->isLevelSelected());

    // Every later touch on the lobby is swallowed by the blocker, the locked tile's too.
    const size_t clicksBefore = clicks();
    release(2);
    release(1);
    harness.tap(layer->getHudNode());
    EXPECT_EQ(clicks(), clicksBefore);
    EXPECT_FALSE(tileOf(scene, 2)->isUnlockAnimationRunning());
    EXPECT_EQ(events.entries.size(), 1u);
}

TEST_F(MainMenuTapTest, TheSelectedGameIsIgnoredAfterTheClick) {
    parts->player.currentLevelIndex = 1;
    release(1);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_TRUE(events.entries.empty());
}

TEST_F(MainMenuTapTest, AGameTheAppIsTooOldForIsReportedAndTheLobbyStaysUsable) {
    setAppVersion("0.9.0");  // game 1's definition asks for 1.0.0
    release(1);
    EXPECT_EQ(events.names(), std::vector<std::string>{"UNSUPPORTED_LEVEL_SELECTED"});
    EXPECT_EQ(parts->player.currentLevelIndex, -1);
    EXPECT_FALSE(layer->isInputBlocked());
    EXPECT_EQ(crashLogLines(),
              (std::vector<std::string>{"Load level name is 'levels/level1/LevelConfig.json' with 'HDR' resolution.",
                                        "LevelConfig version is not compatible, minEngineVersion:1.0.0"}));
}

// The catalogue decides before it answers, so only a late answer can find the bundle missing.
TEST_F(MainMenuTapTest, AGameStillNeedingItsBundleWhenReadyIsNotReadyAndTheRowIsRebuilt) {
    layer->onLevelReady(4, true, false);
    EXPECT_EQ(events.names(), std::vector<std::string>{"LEVEL_NOT_READY"});
    EXPECT_FALSE(layer->isInputBlocked());
    EXPECT_EQ(tiles(scene).size(), 3u);
    // Failed or downloaded answers open nothing.
    layer->onLevelReady(1, false, false);
    layer->onLevelReady(1, true, true);
    EXPECT_EQ(events.entries.size(), 1u);
}

}  // namespace
