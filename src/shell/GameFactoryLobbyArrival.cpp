// The game factory's greeting at each arrival in the lobby: reward routes, the login permission,
// the first arrival's load time and forced free spins or "onLoad" placement, offer-wall coins,
// the version alert and the purchases still to deliver.
#include <memory>
#include <string>

#include "ads/AdsHandler.h"
#include "ads/PlacementHandler.h"
#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/VersionUpdateModule.h"
#include "commonui/ViewManager.h"
#include "core/ConfigurationKeys.h"
#include "engine/base/Clock.h"
#include "engine/services/KeyValueStore.h"
#include "gamescene/GameScene.h"
#include "rewards/FreeSpinsHandler.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/Reward.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/routes/Route.h"
#include "services/routes/RouteManager.h"
#include "services/routes/RouteModel.h"
#include "services/routes/RouteModelPopupCollect.h"
#include "shell/GameFactory.h"
#include "shell/links/CollectPopupLink.h"
#include "shell/links/FacebookPermissionsLink.h"
#include "shell/links/FreeSpinLink.h"
#include "shell/links/InvalidPopupLink.h"
#include "shell/links/PendingPurchasePopupLink.h"
#include "shell/links/PlacementPopupLink.h"
#include "shell/links/VersionUpdatePopupLink.h"

namespace {

constexpr const char* kOnLoadPlacement = "onLoad";

double nowInMilliseconds() { return static_cast<double>(engine::Clock::nowMilliseconds()); }

}  // namespace

// The app version is part of the key, so every new version starts with an unset flag and measures
// its load time anew. Version "2.5.1" gives "FirstRunLoadTime_2.5.1".
std::string GameFactory::firstRunLoadTimeKey() {
    return CommonModuleUtils::getStdStringWithFormat(
        "%s_%s", "FirstRunLoadTime",
        ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::APP_VERSION).c_str());
}

void GameFactory::onMainMenuLoadedEvent(engine::CustomEvent* /*event*/) {
    // Routes are handled before the other greetings enter the queue, and the pending purchases are
    // queued after them.
    processRoute();
    checkFacebookPermissions();
    onMainMenuLoaded();
    AnalyticsHandler::postCustomEvent(isVersionFirstSessionEver() ? "DisplayMainMenuFirstEver" : "DisplayMainMenu",
                                      "1", true);
    m_popUpQue.addTask(std::make_shared<PendingPurchasePopupLink>(m_playerProgressManager));
}

void GameFactory::onNewRouteRegistered(engine::CustomEvent* /*event*/) { processRoute(); }

// Called on lobby arrival and on each new route. Both loops draw routes until none is left,
// rewards first, then invalid ones.
void GameFactory::processRoute() {
    if (!ViewManager::isMainMenuSceneLoaded()) {
        return;  // the routes wait in the route manager for the next arrival
    }
    RouteManager* routes = RouteManager::getInstance();
    while (std::shared_ptr<RouteModel> route = routes->processNextRoute(Route::Type::REWARD)) {
        const auto* collect = dynamic_cast<const RouteModelPopupCollect*>(route.get());
        if (collect == nullptr) {
            // A reward route always carries its collect data; give it back rather than lose it.
            AnalyticsHandler::postCrashlyticsCustomLog("Reward route without collect data: " + route->getRouteID());
            routes->setWasRouteProcessed(route->getChannel(), route->getRouteID(), false);
            // The route was just given back as unprocessed, so going on could fetch the same one
            // again without end. Routes left behind can be picked up by the next call; the invalid
            // ones are still handled below.
            break;
        }
        m_popUpQue.addImmediateTask(std::make_shared<CollectPopupLink>(
            m_playerProgressManager, Route::channelToString(route->getChannel()), route->getRouteID(),
            collect->getPopupData()));
    }
    while (std::shared_ptr<RouteModel> route = routes->processNextRoute(Route::Type::INVALID)) {
        m_popUpQue.addImmediateTask(
            std::make_shared<InvalidPopupLink>(Route::channelToString(route->getChannel()), route->getRouteID()));
    }
}

void GameFactory::checkFacebookPermissions() { m_popUpQue.addTask(std::make_shared<FacebookPermissionsLink>()); }

// With m_isLobbyArrivalPending set, runs the whole greeting: load time, then free spins or
// placement. Without it, as on a plain return from a game, just the offer coins and the version
// check are done.
void GameFactory::onMainMenuLoaded() {
    if (m_isLobbyArrivalPending) {
        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        const std::string loadTimeKey = firstRunLoadTimeKey();
        const bool isLoadTimePending = store->getBool(loadTimeKey, true);
        const bool isForcedFreeSpinEnabled = CommonModule::isForcedFreeSpinEnabled();
        const bool isForcedFreeSpinPlayed = store->getBool(GameScene::kForcedFreeSpinFlagKey, false);
        // Rewritten at every pending arrival, so the session length and time to spin count from
        // the latest of these, not necessarily from the first lobby of the run.
        m_lobbyFirstShownTime = CommonModuleUtils::getCurrentTimeInSeconds();

        if (isLoadTimePending) {
            // Both times are in milliseconds: a start at 1000000 and a lobby at 1004500 post 4500.
            const double loadTime = nowInMilliseconds() - m_gameLoadStartTime;
            // Without the Java part's start time the difference would be the whole epoch.
            if (m_gameLoadStartTime <= 0 || loadTime < 0) {
                AnalyticsHandler::postCrashlyticsCustomLog("First run load time unknown; not posted");
            } else {
                AnalyticsHandler::postCustomEvent(
                    "FirstRunLoadTime", CommonModuleUtils::getStringFromfloat(static_cast<float>(loadTime)), true);
            }
            // Set even when the time was unknown, so there is one attempt per version and a later,
            // unrelated arrival is not measured as a load.
            store->setBool(loadTimeKey, false);
            store->flush();
        }

        if (!isForcedFreeSpinPlayed && isForcedFreeSpinEnabled && FreeSpinsHandler::isFreeSpinDataValid()) {
            // Forced free spins take the place of the placement. If the link is already queued,
            // neither is added.
            if (!m_isFreeSpinLinkQueued) {
                m_isFreeSpinLinkQueued = true;
                m_popUpQue.addTask(std::make_shared<FreeSpinLink>());
            }
        } else {
            if (!m_isOnLoadPlacementActive && !PlacementHandler::isPlacementRunning() && !m_skipNextOnLoadPlacement) {
                m_isOnLoadPlacementActive = true;
                m_popUpQue.addTask(std::make_shared<PlacementPopupLink>(kOnLoadPlacement));
            }
            // The skip request is used up by one arrival on this branch. An arrival that goes to
            // free spins leaves it set for the next one.
            m_skipNextOnLoadPlacement = false;
        }
    }
    // Outside the pending check, so offer coins are paid at any arrival.
    checkAndAwardOffersCoins();
    // Has to be cleared before the early return below, or the next arrival would run the full
    // greeting again.
    m_isLobbyArrivalPending = false;
    if (m_isVersionUpdateHandled) {
        return;
    }
    VersionUpdateModule* versionUpdate = VersionUpdateModule::getInstance();
    if (versionUpdate->isUpdateAlertAvailable()) {
        // Set on queuing, not on closing, so neither a later arrival nor the callback can queue a
        // second alert.
        m_isVersionUpdateHandled = true;
        m_popUpQue.addTask(std::make_shared<VersionUpdatePopupLink>());
    } else {
        versionUpdate->setCallBack([this](bool available) { onUpdateAlertLoaded(available); });
        m_isVersionCallbackRegistered = true;
    }
}

void GameFactory::onUpdateAlertLoaded(bool available) {
    if (m_isVersionUpdateHandled) {
        return;
    }
    // In the lobby the link is queued whatever the answer; in a game it takes a positive one. In
    // any other scene the flag stays false, and the next lobby arrival checks again.
    if (ViewManager::isMainMenuSceneLoaded() || (available && ViewManager::isGameSceneLoaded())) {
        m_isVersionUpdateHandled = true;
        m_popUpQue.addTask(std::make_shared<VersionUpdatePopupLink>());
    }
}

void GameFactory::checkAndAwardOffersCoins() {
    const int32_t amount = AdsHandler::getPendingOffersReward();
    if (amount <= 0) {
        return;
    }
    m_playerProgressManager.rewardCredits("offers", amount, true, false, true);
    // Cleared after the coins are credited, so the pending amount is not dropped before it is
    // paid. Without the clearing, 250 pending coins would be paid again at the next arrival.
    AdsHandler::clearPendingOffersReward();
    AnalyticsHandler::postRewardEvent("OffersReward", {Reward{Currency::COINS, amount}});
}
