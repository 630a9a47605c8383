/*
 * Takes the lobby scene through a launch, a return and a departure, and checks what comes out of
 * it: audio calls, messages to the Java part, posted events and the scene's children. The boolean
 * given to openLobby or MainMenuScene::create tells the two entries apart: true is a launch, which
 * asks for the push permission and starts no placement, false a return, which runs a pending lobby
 * action or else posts the return placement. Event logs are built before the scene enters, because
 * what they check is posted during entry.
 */
#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "commonui/CommonLoadingLayer.h"
#include "commonui/ViewManager.h"
#include "engine/testing/LogCapture.h"
#include "engine/textures/SpriteFrameCache.h"
#include "store/SpecialOfferHandler.h"

namespace {

using namespace lobbytest;

class MainMenuSceneTest : public LobbyTest {
protected:
    MainMenuSceneTest() { initializeWith({localRow(1)}); }

    // Filters the recorded audio calls by operation and by a part of the file name. The " loop"
    // suffix lets one comparison check the number of calls and their looping together: a single
    // looping open gives {"open loop"}.
    std::vector<std::string> musicCalls(const std::string& op) {
        std::vector<std::string> calls;
        for (const auto& call : harness.audio().calls()) {
            if (call.op == op && call.file.find("homescreen-music") != std::string::npos) {
                calls.push_back(call.op + (call.loop ? " loop" : ""));
            }
        }
        return calls;
    }
    // Matches on the audio id, so that stopping some other sound does not count; the caller takes
    // the id from the music's "open" call.
    size_t stopsOf(int audioId) {
        size_t stops = 0;
        for (const auto& call : harness.audio().calls()) {
            stops += call.op == "stop" && call.audioId == audioId ? 1 : 0;
        }
        return stops;
    }
};

TEST_F(MainMenuSceneTest, ALaunchPlaysTheMusicAsksForThePushPermissionAndStartsTheBackgroundDownloader) {
    // A non-zero adjustment is set first, so the later check for y == 0 shows that the launch
    // cleared it.
    SpecialOfferHandler::adjustForBannerView(engine::Vec2(0, 90));
    EventLog events({MainMenuScene::kLoadedEvent, MainMenuLayer::kStartPlacementEvent});
    MainMenuScene* scene = openLobby(true);

    EXPECT_EQ(musicCalls("open"), std::vector<std::string>{"open loop"});
    EXPECT_EQ(javaPart->messagesNamed("updateAdsCacheStatus").size(), 1u);
    EXPECT_EQ(javaPart->messagesNamed("updateAdsCacheStatus")[0].receiver, "ndk-receiver-ads-module");
    const auto permission = javaPart->messagesNamed("getSystemPermissionStatus");
    ASSERT_EQ(permission.size(), 1u);
    EXPECT_EQ(permission[0].receiver, "ndk-receiver-pushmanager");
    EXPECT_TRUE(LevelBundleAutodownloader::getInstance()->isUpdateScheduled());
    EXPECT_EQ(LevelBundleAutodownloader::getInstance()->getPlayerProgressManager(), &parts->player);
    EXPECT_EQ(SpecialOfferHandler::getInstance()->getOfferAdjustment().y, 0.0f);
    std::vector<std::string> keys;
    // Keeps three keys in the order they were sent and skips others, so further crash keys do not
    // disturb the comparison. -1 is the level index while no game is chosen.
    for (const auto& message : javaPart->messagesNamed("_setCrashlyticsCustomKey")) {
        const ValueMap& params = message.params.asValueMap();
        const std::string key = params.at("key").asString();
        if (key == "CurrentLevelIndex" || key == "GameMode" || key == "SpinMode") {
            keys.push_back(key + "=" + params.at("value").asString());
        }
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"CurrentLevelIndex=-1", "GameMode=None", "SpinMode=None"}));
    EXPECT_EQ(events.names(), std::vector<std::string>{"MAINMENU_LOADED_EVENT"}) << "a launch starts no placement";

    // The popups of the whole lobby go above the lobby layer: added after it, at the same z.
    ASSERT_EQ(scene->getChildrenCount(), 2u);
    EXPECT_EQ(scene->getChildren().at(0), layerOf(scene));
    EXPECT_EQ(scene->getChildren().at(1), ViewManager::getPopupLayer());
}

// The scene enters in the frame's scene switch; the loaded event comes from the scheduler's tick
// after it, once the whole lobby has entered (here: after the return's placement request).
TEST_F(MainMenuSceneTest, TheLoadedEventFollowsTheWholeEntryOnceAndRemovesTheLoadingOverlay) {
    // Built by hand instead of through openLobby, so the loading overlay can be seen before the
    // scene runs.
    MainMenuScene* scene = MainMenuScene::create(parts->player, parts->bundleManager, parts->soundEngine,
                                                 parts->experience, false);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(layerOf(scene)->getLoadingLayer(), nullptr);
    EXPECT_EQ(layerOf(scene)->getLoadingLayer()->getParent(), layerOf(scene)->getHudNode());
    EventLog events({MainMenuScene::kLoadedEvent, MainMenuLayer::kStartPlacementEvent});
    bool enteredAtEvent = false;
    // Samples isRunning() at the moment of the event, since a check after the step could not tell
    // which came first. The lambda refers to locals of this test, so the listener is removed
    // before they go out of scope.
    engine::CustomEventListener* watcher = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        MainMenuScene::kLoadedEvent, [&](engine::CustomEvent*) { enteredAtEvent = scene->isRunning(); });
    engine::Director::getInstance()->runWithScene(scene);
    // runWithScene has posted nothing yet; the entry happens in the next step.
    EXPECT_TRUE(events.entries.empty());
    harness.step();
    EXPECT_EQ(events.names(),
              (std::vector<std::string>{"START_PLACEMENT_EVENT:onReturnToMainMenu", "MAINMENU_LOADED_EVENT"}));
    EXPECT_TRUE(enteredAtEvent);
    EXPECT_EQ(layerOf(scene)->getLoadingLayer(), nullptr);
    harness.step(5);
    EXPECT_EQ(events.count(MainMenuScene::kLoadedEvent), 1u) << "once per entry";
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(watcher);
}

TEST_F(MainMenuSceneTest, AReturnReloadsTheSheetsAndRunsThePendingLobbyActionOnceInsteadOfThePlacements) {
    int pendingRuns = 0;
    // The action has to be pending before the lobby is entered, as the entry is what consumes it.
    parts->bundleManager.setPendingLobbyAction([&pendingRuns] { ++pendingRuns; });
    engine::testing::LogCapture logs;
    EventLog events({MainMenuLayer::kStartPlacementEvent});
    openLobby(false);
    EXPECT_EQ(pendingRuns, 1);
    EXPECT_FALSE(parts->bundleManager.hasPendingLobbyAction());
    EXPECT_TRUE(events.entries.empty());
    EXPECT_TRUE(javaPart->messagesNamed("getSystemPermissionStatus").empty());
    // The app ships the sheets its lobby scenes use; each missing one is one log line.
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSheetLoaded("CommonResource8.plist"));
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSheetLoaded("HUD.plist"));
    EXPECT_EQ(logs.countContaining("sprite sheet levelButtonGfx/Level4ButtonGraphics.plist is not shipped"), 1u);

    // The next return without an action starts the return placements.
    openLobby(false);
    // Still 1: the first return used the action up, so this one falls through to the placement.
    EXPECT_EQ(pendingRuns, 1);
    EXPECT_EQ(events.names(), std::vector<std::string>{"START_PLACEMENT_EVENT:onReturnToMainMenu"});
}

TEST_F(MainMenuSceneTest, LeavingTheLobbyStopsItsMusic) {
    openLobby(true);
    // -1 marks "no music opened" and is ruled out below, before the id is used to count stops.
    int musicId = -1;
    for (const auto& call : harness.audio().calls()) {
        if (call.op == "open" && call.file.find("homescreen-music") != std::string::npos) {
            musicId = call.audioId;
        }
    }
    ASSERT_NE(musicId, -1);
    EXPECT_EQ(stopsOf(musicId), 0u);
    // Running an empty scene in the lobby's place makes the lobby exit, which is what should stop
    // the music, and just once.
    harness.runScene(engine::Scene::create());
    EXPECT_EQ(stopsOf(musicId), 1u);
}

}  // namespace
