// The game factory's share of going to the background and coming back, and the exit path.
#include <string>

#include "ads/InstallationDetection/MoreGamesHandler.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/ViewManager.h"
#include "core/EventNames.h"
#include "core/ModuleNames.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Value.h"
#include "lobby/LevelConfigHandler.h"
#include "lobby/LevelUnlockHandler.h"
#include "rewards/AchievementsHandler.h"
#include "rewards/ConsecutiveXDayBonusHandler.h"
#include "rewards/FreeSpinsHandler.h"
#include "rewards/JackpotSystemHandler.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"
#include "services/notifications/LocalNotificationHandler.h"
#include "services/notifications/PushNotificationManager.h"
#include "social/FacebookHandler.h"
#include "shell/GameFactory.h"
#include "shell/startup/InitializeAnalytics.h"

namespace {

void dispatch(const char* eventName) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName);
}

}  // namespace

// Sends the background events one by one in list order. APP_COMES_BACKGROUND goes last, so the
// events for achievements, level unlocks, free spins and notifications are sent before the
// factory's own onAppComesBackground is triggered.
void GameFactory::applicationDidEnterBackground() {
    ++m_backgroundStepCount;
    for (const char* eventName : {EventNames::ADS_LIMIT_SESSION_ENDED, AchievementsHandler::kBackgroundEvent,
                                  LevelUnlockHandler::kBackgroundEvent, FreeSpinsHandler::kBackgroundEvent,
                                  LocalNotificationHandler::kRegisterEvent, EventNames::APP_COMES_BACKGROUND}) {
        dispatch(eventName);
    }
}

void GameFactory::applicationWillEnterForeground() {
    ++m_foregroundStepCount;
    // The events are handed to the scheduler instead of being sent inside this call, so their
    // listeners run from the scheduler's update once the app is running again.
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { dispatchCustomEvents(dt); }, this,
                                                              0.0f, 0, 0.0f, false, kDispatchEventKey);
}

// Counterpart of the background list, again with the app-wide event last: the specific handlers
// are told first, then onAppComesForeground follows.
void GameFactory::dispatchCustomEvents(float /*dt*/) {
    for (const char* eventName : {MoreGamesHandler::kForegroundEvent, FacebookHandler::kMessengerForegroundEvent,
                                  LevelUnlockHandler::kForegroundEvent, FreeSpinsHandler::kForegroundEvent,
                                  LocalNotificationHandler::kCancelEvent, EventNames::APP_COMES_FOREGROUND}) {
        dispatch(eventName);
    }
}

// Announces a trip to the background that the app itself started. The mark makes
// onAppComesBackground do nothing and shortens onAppComesForeground. The skip flag is overwritten,
// not combined, so a later false cancels an earlier true.
void GameFactory::managedBackgroundEventStarted(bool flag) {
    m_isManagedBackgroundTask = true;
    m_skipNextOnLoadPlacement = flag;
}

void GameFactory::onAppComesBackground() {
    if (m_isManagedBackgroundTask) {
        return;
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const std::string versionKey = InitializeAnalytics::versionFirstSessionKey();
    // A missing key reads as true, so the first trip to the background finds a first session.
    // Writing false right away keeps later trips from measuring it again.
    const bool wasVersionFirstSession = store->getBool(versionKey, true);
    if (wasVersionFirstSession) {
        store->setBool(versionKey, false);
        // Before the lobby reported itself there is no session to measure yet.
        m_firstSessionLength =
            m_lobbyFirstShownTime == 0 ? 0 : CommonModuleUtils::getCurrentTimeInSeconds() - m_lobbyFirstShownTime;
        // Must be set before postAnalyticsEvent below, which posts the length when it sees this
        // mark. With the lobby shown at 1000 s and the app left at 1090 s, it posts 90.
        m_isFirstSessionLengthPending = true;
    }
    // Kept under its own key, independent of the version key: either session flag can be cleared
    // without the other.
    const bool wasGameFirstSession = store->getBool(InitializeAnalytics::kGameFirstSessionKey, true);
    if (wasGameFirstSession) {
        store->setBool(InitializeAnalytics::kGameFirstSessionKey, false);
    }
    postAnalyticsEvent();
    m_leaderboardManager.onEnterBackground();
    JackpotSystemHandler::onEnterBackground();
    // Writes the store out once, after both flags, and skips the write when neither changed.
    if (wasVersionFirstSession || wasGameFirstSession) {
        store->flush();
    }
}

void GameFactory::postAnalyticsEvent() {
    if (m_isFirstSessionLengthPending) {
        // Lowered as the value is posted, so the length goes out once, while the user actions are
        // logged on every call.
        m_isFirstSessionLengthPending = false;
        AnalyticsHandler::postCustomEvent("FirstRunSessionLength",
                                          CommonModuleUtils::getStringFromDouble(m_firstSessionLength), true);
    }
    m_playerActionsManager.logUserActions();
}

void GameFactory::onAppComesForeground() {
    // Returning from a managed task is not a new session: no session events, bonus check,
    // configuration download or leaderboard and jackpot calls.
    if (!m_isManagedBackgroundTask) {
        for (const char* eventName : {EventNames::PROMO_LIMIT_SESSION_ENDED, EventNames::SPECIAL_OFFER_SESSION_STARTED_EVENT,
                                      EventNames::RESPIN_SESSION_RESET}) {
            dispatch(eventName);
        }
        ConsecutiveXDayBonusHandler::onEnterForeground();
        LevelConfigHandler::downloadNewConfiguration();
        if (ViewManager::isMainMenuSceneLoaded()) {
            LevelConfigHandler::refreshLevelConfig();
            // Makes the next onMainMenuLoaded treat the lobby as freshly reached, with placement
            // and load time checks. If the player comes back into a game, the mark is left as it
            // was.
            m_isLobbyArrivalPending = true;
        }
        m_leaderboardManager.onEnterForeground();
        sendMessageWithParams("removeSplashScreen", engine::Value(), ModuleNames::GAME);
        JackpotSystemHandler::onEnterForeground();
    }
    // Cleared after the check above, so one managed task covers one return. The permission status
    // is asked for in both cases, as it may have changed while the app was away.
    m_isManagedBackgroundTask = false;
    sendMessageWithParams("getSystemPermissionStatus", engine::Value(), PushNotificationManager::kJavaReceiver);
}

// Does a reduced form of the background work itself, without sending APP_COMES_BACKGROUND, so no
// first session length is recorded on this path. It is also reached from onPlacementEnded with
// "onExit".
void GameFactory::onBackButtonPressed() {
    m_isOnLoadPlacementActive = false;
    dispatch(LevelUnlockHandler::kBackgroundEvent);
    dispatch(LocalNotificationHandler::kRegisterEvent);
    m_playerActionsManager.logUserActions();
    JackpotSystemHandler::onEnterBackground();
    // Comes last, because everything that has to be saved or registered must be done before the
    // director shuts down.
    engine::Director::getInstance()->end();
}

void GameFactory::onAppComesForegroundEvent(engine::CustomEvent* /*event*/) { onAppComesForeground(); }

void GameFactory::onAppComesBackgroundEvent(engine::CustomEvent* /*event*/) { onAppComesBackground(); }
