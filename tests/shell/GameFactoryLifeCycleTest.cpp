#include <string>
#include <vector>

#include "AppEventsTestSupport.h"
#include "core/EventNames.h"
#include "engine/base/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/KeyValueStore.h"
#include "level/progress/PlayerActionsManager.h"
#include "platform/PushNotificationReceiver.h"
#include "rewards/ConsecutiveXDayBonusHandler.h"
#include "rewards/JackpotSystemHandler.h"
#include "shell/links/PlacementPopupLink.h"
#include "shell/startup/InitializeAnalytics.h"

namespace {

using shelltest::AppEventsTest;

const std::vector<std::string> kBackgroundEvents = {
    "ADS_LIMIT_SESSION_ENDED", "ACHIEVEMENT_BACKGROUND_NOTIFICATIONS", "LEVEL_BACKGROUND_NOTIFICATIONS",
    "FREESPINS_BACKGROUND_NOTIFICATIONS", "LOCAL_NOTIFICATION_REGISTER", "APP_COMES_BACKGROUND"};
const std::vector<std::string> kForegroundEvents = {
    "MOREGAMES_FOREGROUND_NOTIFICATION", "FB_MESSENGER_INSTALL_STATUS_FOREGROUND_NOTIFICATION",
    "LEVEL_UNLOCK_NOTIFICATION", "FREESPINS_FOREGROUND_NOTIFICATIONS", "LOCAL_NOTIFICATION_CANCEL",
    "APP_COMES_FOREGROUND"};
const std::vector<std::string> kSessionEvents = {"PROMO_LIMIT_SESSION_ENDED", "SPECIAL_OFFER_SESSION_STARTED_EVENT",
                                                 "RESPIN_SESSION_RESET"};

// The life-cycle fan-out on a launched game: the modules' events as they are dispatched, the
// factory's own steps seen through the Java part, the store and the modules.
class GameFactoryLifeCycleTest : public AppEventsTest {
protected:
    GameFactoryLifeCycleTest() : AppEventsTest(shelltest::storeOnDiskOptions()) {}

    void recordLifeCycleEvents() {
        std::vector<std::string> names = kBackgroundEvents;
        names.insert(names.end(), kForegroundEvents.begin(), kForegroundEvents.end());
        names.insert(names.end(), kSessionEvents.begin(), kSessionEvents.end());
        names.push_back(JackpotSystemHandler::kJackpotDataResetEvent);
        recordEvents(names);
    }
    // The factory's share of a return, marked in the recorded events as the Java part hears it.
    void markJavaMessages() {
        javaPart->setOnMessage([this](const platform::RecordingJavaPart::Message& message) {
            if (message.method == "removeSplashScreen" || message.method == "getSystemPermissionStatus") {
                events.push_back(message.method + "@" + message.receiver);
            }
        });
    }
    std::string storedFile() const {
        return engine::FileUtils::getInstance()->readText(harness.writablePath() + "KeyValueStore.plist");
    }
    void goBackground() { app->applicationDidEnterBackground(); }
    void goForeground() { app->applicationWillEnterForeground(); }
};

TEST_F(GameFactoryLifeCycleTest, BackgroundAndForegroundFanOutInOrderWithTheFactorysShareBetween) {
    engine::ManualClock clock(1'800'000'000'000);
    launchToLobby();
    EXPECT_EQ(factory().getLobbyFirstShownTime(), 1'800'000'000.0);
    recordLifeCycleEvents();
    markJavaMessages();
    // A day claimed in the store while the app is away: the return reads it.
    engine::KeyValueStore::getInstance()->setInt(ConsecutiveXDayBonusHandler::kLastClaimedRewardDayKey, 3);
    const int sessions = factory().getPlayerProgressManager().m_playerData.totalSessions;

    goBackground();
    EXPECT_EQ(events, kBackgroundEvents);
    events.clear();
    clock.advance(60);
    goForeground();
    EXPECT_TRUE(events.empty());  // one scheduler tick later
    EXPECT_TRUE(engine::Director::getInstance()->getScheduler()->isScheduled(GameFactory::kDispatchEventKey,
                                                                             &factory()));
    harness.step();

    std::vector<std::string> expected = kForegroundEvents;
    expected.insert(expected.end(), kSessionEvents.begin(), kSessionEvents.end());
    expected.push_back("removeSplashScreen@ndk-receiver-game");
    expected.push_back(JackpotSystemHandler::kJackpotDataResetEvent);
    expected.push_back("getSystemPermissionStatus@ndk-receiver-pushmanager");
    // What the modules answer in the same frame comes after the factory's share.
    ASSERT_GE(events.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + static_cast<long>(expected.size())), expected);
    javaPart->setOnMessage(nullptr);
    EXPECT_EQ(ConsecutiveXDayBonusHandler::getInstance()->getLastClaimedRewardDay(), 3);
    EXPECT_EQ(factory().getPlayerProgressManager().m_playerData.totalSessions, sessions + 1);
    EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->isScheduled(GameFactory::kDispatchEventKey,
                                                                              &factory()));
    // The lobby was up: its next arrival (the lobby announces one as it comes back) greets the
    // player as the first one did.
    EXPECT_FALSE(factory().isLobbyArrivalPending());
    EXPECT_EQ(factory().getLobbyFirstShownTime(), 1'800'000'060.0);
}

TEST_F(GameFactoryLifeCycleTest, TheBackgroundStoresTheFirstSessionKeysAtOnceOnlyWhenOneChanged) {
    engine::ManualClock clock(1'800'000'000'000);
    launchToLobby();
    const int postsBefore = factory().getLeaderboardManager().getPostCount();
    clock.advance(125);
    javaPart->clear();

    goBackground();

    EXPECT_EQ(postedWithValues(), (std::vector<std::string>{"FirstRunSessionLength=125.000000"}));
    const std::string file = storedFile();
    EXPECT_NE(file.find(InitializeAnalytics::versionFirstSessionKey()), std::string::npos);
    EXPECT_NE(file.find("GameFirstSessionEver"), std::string::npos);
    EXPECT_NE(file.find(JackpotSystemHandler::kLastCheckTimeKey), std::string::npos);
    EXPECT_EQ(store()->getDouble(JackpotSystemHandler::kLastCheckTimeKey), 1'800'000'125.0);
    EXPECT_EQ(factory().getLeaderboardManager().getPostCount(), postsBefore + 1);
    // The player's actions went out and the store marks this version's first report done.
    EXPECT_FALSE(store()->getBool(PlayerActionsManager::getFirstRunKey("1.0.0"), true));

    // Later trips of the same version post no session length.
    goForeground();
    harness.step();
    javaPart->clear();
    goBackground();
    EXPECT_TRUE(postedWithValues().empty());
    EXPECT_FALSE(store()->getBool(InitializeAnalytics::versionFirstSessionKey(), true));
}

TEST_F(GameFactoryLifeCycleTest, AVideoTripSkipsTheFactorysShareAndOnlyAsksForThePermission) {
    launchToLobby();
    finishAll();
    bool video = true;
    dispatcher()->dispatchCustomEvent(EventNames::MANAGED_BACKGROUND_TASK_STARTED, &video);
    recordLifeCycleEvents();
    markJavaMessages();
    javaPart->clear();
    const int postsBefore = factory().getLeaderboardManager().getPostCount();

    goBackground();
    EXPECT_EQ(events, kBackgroundEvents);  // the modules still hear it
    EXPECT_TRUE(customEvents().empty());
    EXPECT_EQ(factory().getLeaderboardManager().getPostCount(), postsBefore);
    EXPECT_TRUE(store()->getBool(InitializeAnalytics::versionFirstSessionKey(), true));
    events.clear();
    goForeground();
    harness.step();

    std::vector<std::string> expected = kForegroundEvents;
    expected.push_back("getSystemPermissionStatus@ndk-receiver-pushmanager");
    ASSERT_GE(events.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + static_cast<long>(expected.size())), expected);
    javaPart->setOnMessage(nullptr);
    EXPECT_FALSE(factory().isManagedBackgroundTask());
    EXPECT_FALSE(factory().isLobbyArrivalPending());
    EXPECT_TRUE(factory().isSkipNextOnLoadPlacement());  // until the next first-arrival steps
}

TEST_F(GameFactoryLifeCycleTest, ABackgroundBeforeTheLobbyReportedPostsAZeroSessionLength) {
    launch();
    harness.step(kFramesToLobby - 1);  // the chain is done, the lobby not yet loaded
    ASSERT_EQ(factory().getListenerCount(), 36u);
    ASSERT_EQ(factory().getLobbyFirstShownTime(), 0.0);
    javaPart->clear();
    goBackground();
    EXPECT_EQ(postedWithValues(), (std::vector<std::string>{"FirstRunSessionLength=0.000000"}));
}

TEST_F(GameFactoryLifeCycleTest, DuringTheStartUpChainABackgroundReachesTheModulesOnly) {
    launch();
    harness.step(5);
    recordLifeCycleEvents();
    javaPart->clear();
    goBackground();
    EXPECT_EQ(events, kBackgroundEvents);
    EXPECT_TRUE(customEvents().empty());
    EXPECT_TRUE(store()->getBool(InitializeAnalytics::versionFirstSessionKey(), true));
    EXPECT_TRUE(store()->getBool("GameFirstSessionEver", true));
    goForeground();
    harness.step();
    EXPECT_TRUE(javaPart->messagesNamed("getSystemPermissionStatus").empty());
}

TEST_F(GameFactoryLifeCycleTest, TheExitPathGivesTheModulesTheirLastWordsThenEndsTheEngine) {
    launchToLobby();
    finishAll();
    recordLifeCycleEvents();
    javaPart->clear();
    const int postsBefore = factory().getLeaderboardManager().getPostCount();
    std::string exit = "onExit";

    dispatcher()->dispatchCustomEvent(PlacementPopupLink::kEndedEvent, &exit);

    EXPECT_EQ(events, (std::vector<std::string>{"LEVEL_BACKGROUND_NOTIFICATIONS", "LOCAL_NOTIFICATION_REGISTER"}));
    EXPECT_FALSE(store()->getBool(PlayerActionsManager::getFirstRunKey("1.0.0"), true));
    EXPECT_NE(storedFile().find(JackpotSystemHandler::kLastCheckTimeKey), std::string::npos);
    // Not the background step: no first-session bookkeeping, no leaderboard post.
    EXPECT_TRUE(store()->getBool(InitializeAnalytics::versionFirstSessionKey(), true));
    EXPECT_TRUE(customEvents().empty());
    EXPECT_EQ(factory().getLeaderboardManager().getPostCount(), postsBefore);
    EXPECT_FALSE(engine::Director::getInstance()->isEnding());
    harness.step();
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
}

// A return whose tick never came before the factory went (a relaunch replaces it) reaches
// nothing of it: the fan-out is unscheduled with the factory.
TEST_F(GameFactoryLifeCycleTest, AFactoryGoneBeforeItsForegroundTickLeavesNoFanOut) {
    launchToLobby();
    recordLifeCycleEvents();
    harness.runScene(engine::Scene::create());  // the lobby leaves before the factory, as at teardown
    harness.step();
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    events.clear();
    app.reset();
    harness.step(2);
    EXPECT_TRUE(events.empty());
}

}  // namespace
