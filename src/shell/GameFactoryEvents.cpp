// The game factory's app-wide custom events: their registration and the small handlers that
// belong to no other flow (popups, rewards, placements, the leaderboard's loading wait).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ads/PlacementHandler.h"
#include "commonui/CommonLoadingLayer.h"
#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/GameCommonSettings.h"
#include "commonui/ViewManager.h"
#include "core/EventNames.h"
#include "core/ModuleNames.h"
#include "engine/app/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "gamescene/GameScene.h"
#include "hud/HudLayer.h"
#include "hud/topbar/DropDownMenu.h"
#include "hud/topbar/TopBar.h"
#include "level/progress/PlayerProgressManager.h"
#include "lobby/scene/DailyBonusButton.h"
#include "lobby/scene/FreeCoinsButton.h"
#include "lobby/scene/MainMenuLayer.h"
#include "lobby/scene/MainMenuScene.h"
#include "lobby/tiles/MainMenuLevelButton.h"
#include "rewards/FreeSpinsHandler.h"
#include "rewards/PayTablePopup.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/Reward.h"
#include "services/bridge/NDKHelper.h"
#include "services/routes/RouteManager.h"
#include "shell/GameFactory.h"
#include "shell/GameSceneFactory.h"
#include "shell/links/DailyBonusPopupLink.h"
#include "shell/links/DownloadFailPopupLink.h"
#include "shell/links/FacebookPopupLink.h"
#include "shell/links/FreeCoinsPopupLink.h"
#include "shell/links/IAPPromoUILink.h"
#include "shell/links/LeaderboardLoadFailPopupLink.h"
#include "shell/links/LeaderboardPopupLink.h"
#include "shell/links/LevelNotReadyPopupLink.h"
#include "shell/links/MainShopPopupLink.h"
#include "shell/links/NotificationsPopupLink.h"
#include "shell/links/PlacementPopupLink.h"
#include "shell/links/PurchasePopupLink.h"
#include "shell/links/SettingsPopupLink.h"
#include "shell/links/SpecialOfferPopupLink.h"
#include "shell/links/UnsupportedLevelPopupLink.h"
#include "shell/links/VersionUpdatePopupLink.h"
#include "shell/links/WheelSpinPopupLink.h"
#include "social/Leaderboard/LeaderboardDialog.h"

namespace {

// Analytics custom events of the shell carry "1" unless they name a measured value.
void post(const char* eventName) { AnalyticsHandler::postCustomEvent(eventName, "1", true); }

// A listener whose sender left out the data it must carry: one crash-report line, nothing done.
template <class T>
const T* requiredData(engine::CustomEvent* event) {
    // The slot is an untyped pointer, so T has to be exactly the type the sender pointed at; a
    // mismatch compiles and is not noticed here. The handlers below read or copy the pointed-to
    // value while the event is being handled.
    const T* data = static_cast<const T*>(event->getUserData());
    if (data == nullptr) {
        AnalyticsHandler::postCrashlyticsCustomLog("App-wide event without its data: " + event->getEventName());
    }
    return data;
}

// Events 16 and 17 carry the amount itself in the slot, not a pointer to it.
long long amountInSlot(engine::CustomEvent* event) {
    // The pointer is read as an integer and cut to its low 32 bits with the sign kept: a slot of
    // 500 gives 500, and low bits 0xFFFFFFFF give -1. An empty slot counts as 0 here and is not
    // reported as missing, which is why these events do not go through requiredData.
    return static_cast<int32_t>(reinterpret_cast<intptr_t>(event->getUserData()));
}

}  // namespace

// Binds event names to member functions through addListener, which does not look for an earlier
// registration. A second call would add a second set of listeners, and rewards or popups would
// then be handled twice per event.
void GameFactory::addObservers() {
    addListener(EventNames::UNSUPPORTED_LEVEL_SELECTED, &GameFactory::onUnsupportedLevelSelectedEvent);
    addListener(MainMenuLayer::kLevelNotReadyEvent, &GameFactory::onLevelNotReadyEventEvent);
    // These two names are also dispatched by applicationDidEnterBackground and
    // dispatchCustomEvents, so the factory's own background and foreground work is reached through
    // the dispatcher like that of other listeners.
    addListener(EventNames::APP_COMES_FOREGROUND, &GameFactory::onAppComesForegroundEvent);
    addListener(EventNames::APP_COMES_BACKGROUND, &GameFactory::onAppComesBackgroundEvent);
    addListener(EventNames::DISPLAY_SHOP_CLOSE_PLACEMENT, &GameFactory::onDisplayShopClosePlacement);
    addListener(MainMenuLayer::kStartPlacementEvent, &GameFactory::onStartPlacement);
    addListener(EventNames::MANAGED_BACKGROUND_TASK_STARTED, &GameFactory::onManagedBackgroundTaskStarted);
    addListener(EventNames::INAPP_PURCHASE_DONE, &GameFactory::onInAppPurchaseDone);
    addListener(MainMenuScene::kLoadedEvent, &GameFactory::onMainMenuLoadedEvent);
    addListener(RouteManager::kNewRouteEvent, &GameFactory::onNewRouteRegistered);
    addListener(DropDownMenu::kOpenSettingsPopupEvent, &GameFactory::onOpenSettingsPopup);
    addListener(EventNames::OPEN_NOTIFICATIONS_POPUP, &GameFactory::onOpenNotificationsPopup);
    addListener(HudLayer::kOpenPayTablePopupEvent, &GameFactory::onOpenPayTablePopup);
    addListener(EventNames::OPEN_PURCHASE_SHOP, &GameFactory::onOpenPurchaseShop);
    addListener(FreeCoinsButton::kFreeCoinsEvent, &GameFactory::onOpenFreeCoinsPopup);
    addListener(EventNames::REWARD_CREDITS_NOTIFICATION, &GameFactory::onRewardCredits);
    // The name is spelled out here, so a sender has to use exactly this string to reach
    // onRewardGems.
    addListener("REWARD_GEMS_NOTIFICATION", &GameFactory::onRewardGems);
    addListener(EventNames::OPEN_LEADERBOARD_POPUP, &GameFactory::onOpenLeaderboardPopup);
    addListener(EventNames::OPEN_PURCHASE_MINI_SHOP, &GameFactory::onOpenPurchaseMiniShop);
    // The two download failure events carry the same data, a pointer to the level number, and
    // differ in the retry flag their handlers hand to the popup link.
    addListener(GameSceneFactory::kDownloadFailureEvent, &GameFactory::onOpenDownloadFailurePopup);
    addListener(MainMenuLevelButton::kRetryPopupEvent, &GameFactory::onOpenDownloadFailureRetryPopup);
    // Two different events lead to the same handler, so a change to onOpenIngameScene affects both
    // ways of opening a game.
    addListener(EventNames::OPEN_INGAME_SCENE, &GameFactory::onOpenIngameScene);
    addListener(EventNames::LEVEL_CONFIG_OPEN_INGAME_SCENE, &GameFactory::onOpenIngameScene);
    addListener(EventNames::OPEN_MAIN_MENU_SCENE, &GameFactory::onOpenMainMenuScene);
    addListener(EventNames::OPEN_LOADING_SCENE_FOR_MAIN_MENU, &GameFactory::onOpenLoadingSceneForMainMenu);
    addListener(EventNames::START_HOME_WHEEL_SPIN, &GameFactory::onStartHomeWheelSpin);
    addListener(DailyBonusButton::kDailyBonusEvent, &GameFactory::onStartHomeDailyBonus);
    addListener(GameScene::kFirstRunTimeToSpinEvent, &GameFactory::onFirstRunTimeToSpin);
    addListener(PlacementPopupLink::kEndedEvent, &GameFactory::onPlacementEnded);
    addListener(VersionUpdatePopupLink::kEndedEvent, &GameFactory::onVersionUpdateEnded);
    addListener(MainMenuLayer::kFacebookLoginEvent, &GameFactory::onFacebookLoginPressed);
    addListener(TopBar::kPromotionButtonPressedEvent, &GameFactory::onPromotionButtonPressed);
    addListener(HudLayer::kSpecialOfferButtonPressedEvent, &GameFactory::onSpecialOfferButtonPressed);
    addListener(PlayerProgressManager::kLevelUpEvent, &GameFactory::onLevelUp);
    addListener(FreeSpinsHandler::kTriggerFreeSpinPopupEvent, &GameFactory::onTriggerFreeSpinPopup);
    addListener(GameCommonSettings::kLoadedEvent, &GameFactory::onCommonSettingsLoaded);
}

// Wraps a member function in a listener with a fixed priority, so the registration is not tied to
// a scene node. The lambda keeps a bare this, so the listener must not be called after the factory
// is gone.
void GameFactory::addListener(const char* eventName, void (GameFactory::*handler)(engine::CustomEvent*)) {
    engine::CustomEventListener* listener =
        engine::CustomEventListener::create(eventName, [this, handler](engine::CustomEvent* event) {
            (this->*handler)(event);
        });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener,
                                                                                             kListenerPriority);
    // Both lists grow together: the name at index i belongs to the listener at index i. Removing
    // an entry from one means removing it from the other.
    m_listeners.emplace_back(listener);
    m_listenedEventNames.emplace_back(eventName);
}

// Returns a copy in registration order, so changing the result does not touch the factory's list.
std::vector<std::string> GameFactory::getListenedEventNames() const { return m_listenedEventNames; }

// ---- Small handlers ------------------------------------------------------------------------------

void GameFactory::onUnsupportedLevelSelected() { m_popUpQue.addTask(std::make_shared<UnsupportedLevelPopupLink>()); }

void GameFactory::onLevelNotReadyEvent() { m_popUpQue.addTask(std::make_shared<LevelNotReadyPopupLink>()); }

void GameFactory::displayShopClosePlacement() { runPlacement("OnShopClose"); }

// A request that arrives while a placement runs is dropped, not kept for later. This path leaves
// m_isOnLoadPlacementActive alone; that flag is raised for the "onLoad" placement in
// onMainMenuLoaded.
void GameFactory::runPlacement(const std::string& name) {
    if (PlacementHandler::isPlacementRunning()) {
        return;
    }
    m_popUpQue.addTask(std::make_shared<PlacementPopupLink>(name));
}

// Passes the trigger name straight to the scene factory without using the popup queue. An event
// without a name is logged and changes nothing.
void GameFactory::onTriggerFreeSpinPopup(engine::CustomEvent* event) {
    if (const std::string* trigger = requiredData<std::string>(event)) {
        m_gameSceneFactory.applyExternalTrigger(*trigger);
    }
}

void GameFactory::onUnsupportedLevelSelectedEvent(engine::CustomEvent* /*event*/) { onUnsupportedLevelSelected(); }

void GameFactory::onLevelNotReadyEventEvent(engine::CustomEvent* /*event*/) { onLevelNotReadyEvent(); }

void GameFactory::onDisplayShopClosePlacement(engine::CustomEvent* /*event*/) { displayShopClosePlacement(); }

void GameFactory::onStartPlacement(engine::CustomEvent* event) {
    // A request without a name asks for nothing.
    if (const auto* name = static_cast<const std::string*>(event->getUserData())) {
        runPlacement(*name);
    }
}

void GameFactory::onManagedBackgroundTaskStarted(engine::CustomEvent* event) {
    const auto* flag = static_cast<const bool*>(event->getUserData());
    // A missing flag counts as false. The call still marks the background task as managed; the
    // flag decides whether the next "onLoad" placement is skipped.
    managedBackgroundEventStarted(flag != nullptr && *flag);
}

void GameFactory::onInAppPurchaseDone(engine::CustomEvent* event) {
    // The data is the C string itself, not a pointer to a std::string, hence T is char. The text
    // has to end with a zero byte, because the purchase entry is built from it.
    if (const char* productId = requiredData<char>(event)) {
        m_playerProgressManager.m_playerData.purchases.emplace_back(productId);
        // The backup follows the append so that it includes the new purchase. The id is added
        // without looking for an equal one, so buying the same product twice leaves two entries.
        m_playerProgressManager.backupUser();
    }
}

void GameFactory::onOpenSettingsPopup(engine::CustomEvent* /*event*/) {
    // Settings and notifications go in through addImmediateTask, while most popups here use
    // addTask. Keep that difference when adding a popup, since it selects another entry to the
    // queue.
    m_popUpQue.addImmediateTask(std::make_shared<SettingsPopupLink>(m_soundEngine));
    post("DisplaySettings");
}

void GameFactory::onOpenNotificationsPopup(engine::CustomEvent* /*event*/) {
    m_popUpQue.addImmediateTask(std::make_shared<NotificationsPopupLink>());
    post("DisplayNotificationsPrompt");
}

// Unlike its neighbours, this popup is created and shown right here, bypassing m_popUpQue. It is
// built from the current level's path and the current reward multiplier, so it shows the values of
// the moment it is opened.
void GameFactory::onOpenPayTablePopup(engine::CustomEvent* /*event*/) {
    PayTablePopup* popup =
        PayTablePopup::create(m_bundleManager.getCurrentLevelPath(), m_rtpManager.getRewardMultiplier());
    if (popup == nullptr) {
        // Showing nothing would stop the program; the player simply gets no pay table.
        AnalyticsHandler::postCrashlyticsCustomLog("Pay table popup could not be created");
        return;
    }
    ViewManager::showPopup(popup);
    popup->show();
    // Reached after the popup was created and shown, so a failed creation is not counted as a
    // display.
    post("DisplayPaytable");
}

void GameFactory::onOpenPurchaseShop(engine::CustomEvent* /*event*/) {
    m_popUpQue.addTask(std::make_shared<MainShopPopupLink>(m_playerProgressManager));
    post("DisplayShop");
}

void GameFactory::onOpenFreeCoinsPopup(engine::CustomEvent* /*event*/) {
    m_popUpQue.addTask(std::make_shared<FreeCoinsPopupLink>(m_playerProgressManager, m_soundEngine));
    post("DisplayFreeCoinsPopup");
}

void GameFactory::onRewardCredits(engine::CustomEvent* event) {
    // The amount comes from the slot itself, so the sender must not pass the address of a number.
    // The first argument labels where the credits come from; the lobby's offer coins use "offers"
    // in the same place.
    m_playerProgressManager.rewardCredits("notification", amountInSlot(event), false, false, true);
}

void GameFactory::onRewardGems(engine::CustomEvent* event) {
    m_playerProgressManager.changeGemsBy(amountInSlot(event), false, false, true);
}

void GameFactory::onOpenPurchaseMiniShop(engine::CustomEvent* /*event*/) {
    m_popUpQue.addTask(std::make_shared<PurchasePopupLink>(m_playerProgressManager));
}

void GameFactory::onOpenDownloadFailurePopup(engine::CustomEvent* event) {
    if (const int32_t* level = requiredData<int32_t>(event)) {
        // The level number is copied out of the event into the link, because the link may wait in
        // the queue after the sender's variable is gone. False selects the popup without retry.
        m_popUpQue.addTask(std::make_shared<DownloadFailPopupLink>(*level, false));
    }
}

void GameFactory::onOpenDownloadFailureRetryPopup(engine::CustomEvent* event) {
    if (const int32_t* level = requiredData<int32_t>(event)) {
        // Same data and same link as the plain failure popup; true selects the retry form.
        m_popUpQue.addTask(std::make_shared<DownloadFailPopupLink>(*level, true));
    }
}

void GameFactory::onStartHomeWheelSpin(engine::CustomEvent* event) {
    // Null: the request comes from inside a game, without a lobby button.
    const auto* wheelImage = static_cast<const engine::ui::ImageView*>(event->getUserData());
    // A null image is a valid request and is passed on as it is, so requiredData, which would log
    // and drop it, is not used here.
    m_popUpQue.addTask(std::make_shared<WheelSpinPopupLink>(m_playerProgressManager, wheelImage));
}

void GameFactory::onStartHomeDailyBonus(engine::CustomEvent* /*event*/) {
    m_popUpQue.addTask(std::make_shared<DailyBonusPopupLink>(m_playerProgressManager));
}

void GameFactory::onFirstRunTimeToSpin(engine::CustomEvent* /*event*/) {
    // Time from m_lobbyFirstShownTime, which onMainMenuLoaded sets, to the first spin. Lobby at
    // 1000 s and spin at 1045 s give 45; the cast drops any fraction before the value is turned
    // into text.
    const auto seconds = static_cast<long long>(CommonModuleUtils::getCurrentTimeInSeconds() - m_lobbyFirstShownTime);
    AnalyticsHandler::postCustomEvent(GameScene::kFirstRunTimeToSpinEvent,
                                      CommonModuleUtils::getStringFromfloat(static_cast<float>(seconds)), true);
}

void GameFactory::onPlacementEnded(engine::CustomEvent* event) {
    const auto* result = static_cast<const std::string*>(event->getUserData());
    // The result "onExit" means the player chose to leave in the placement, so the app takes the
    // same path as the back button. Any other result, or none, just ends the placement.
    if (result != nullptr && *result == "onExit") {
        onBackButtonPressed();
    }
    // Cleared whatever the result was; while it stays set, onMainMenuLoaded queues no further
    // "onLoad" placement.
    m_isOnLoadPlacementActive = false;
}

// The flag is already set when the popup is queued by the lobby code. Setting it here as well
// covers a popup that was opened another way, and stops later arrivals from asking again.
void GameFactory::onVersionUpdateEnded(engine::CustomEvent* /*event*/) { m_isVersionUpdateHandled = true; }

void GameFactory::onFacebookLoginPressed(engine::CustomEvent* /*event*/) {
    m_popUpQue.addTask(std::make_shared<FacebookPopupLink>(m_playerProgressManager));
}

void GameFactory::onPromotionButtonPressed(engine::CustomEvent* /*event*/) {
    m_popUpQue.addTask(std::make_shared<IAPPromoUILink>(m_playerProgressManager));
}

void GameFactory::onSpecialOfferButtonPressed(engine::CustomEvent* event) {
    if (const SpecialOfferType* type = requiredData<SpecialOfferType>(event)) {
        // The offer type is copied into the link, so the queued task does not depend on the
        // event's data.
        m_popUpQue.addTask(std::make_shared<SpecialOfferPopupLink>(*type));
    }
}

void GameFactory::onLevelUp(engine::CustomEvent* event) {
    // The reward has to be sent as a long long; a pointer to a 32-bit number would be read past
    // its end. This handler reports the coins to analytics and does not credit them.
    if (const long long* reward = requiredData<long long>(event)) {
        AnalyticsHandler::Params params{{"levelUpName", engine::Value("LevelUp")}};
        AnalyticsHandler::postRewardEvent("levelUp", params, {Reward{Currency::COINS, *reward}});
    }
}

void GameFactory::onCommonSettingsLoaded(engine::CustomEvent* /*event*/) {
    // The timer value comes from the common settings, so it is sent once these have reported
    // themselves loaded and not at start-up.
    sendMessageWithParams("setWatchDogTimer",
                          engine::Value(engine::ValueMap{
                              {"watchDogTimer", engine::Value(CommonModule::getAndroidWatchDogTimer())}}),
                          ModuleNames::COMMON_MODULE);
}

// ---- Leaderboard -----------------------------------------------------------------------------------

void GameFactory::onOpenLeaderboardPopup(engine::CustomEvent* /*event*/) {
    post("DisplayLeaderboard");
    CommonLoadingLayer* layer = CommonModuleUtils::getLoadingLayer([this] { onLeaderboardCancel(); });
    // Stored before the post starts, because onLeaderboardPosted takes a null layer as a cancelled
    // wait. A callback arriving at once would otherwise be ignored.
    m_loadingLayer = layer;
    if (layer != nullptr) {
        ViewManager::getPopupLayer()->addChild(layer);
    }
    m_leaderboardManager.postLeaderboardPlayerData([this](bool success) { onLeaderboardPosted(success); });
}

// Takes the layer down if there is one and tells the caller whether there was. The callers use the
// answer to learn if the wait was still on, so a second call is harmless and returns false.
bool GameFactory::removeLoadingLayer() {
    if (m_loadingLayer == nullptr) {
        return false;
    }
    engine::Node* layer = m_loadingLayer;
    // The member is cleared before the removal, since the layer may be destroyed by it. Code that
    // runs during the removal then finds no layer instead of a dying one.
    m_loadingLayer = nullptr;
    layer->removeFromParent(true);
    return true;
}

void GameFactory::onLeaderboardCancel() {
    // The close event is sent for the call that really ended the wait; a repeated cancel finds no
    // layer and sends nothing.
    if (removeLoadingLayer()) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LeaderboardDialog::kCloseEvent);
    }
}

void GameFactory::onLeaderboardPosted(bool success) {
    if (m_loadingLayer == nullptr) {
        return;  // the player cancelled the wait
    }
    if (success) {
        // On success the layer stays up while the dialog gets ready; onLeaderboardDialog removes
        // it when the link reports back. Removing it here would make that callback look like a
        // cancelled wait.
        m_popUpQue.addTask(std::make_shared<LeaderboardPopupLink>(
            kLeaderboardRowCount,
            [this](bool ok, const std::string& message) { onLeaderboardDialog(ok, message); }));
        return;
    }
    // No dialog callback follows a failed post, so the layer has to go here, before the error
    // popup is queued.
    removeLoadingLayer();
    m_popUpQue.addTask(std::make_shared<LeaderboardLoadFailPopupLink>("Leaderboard_error_desc"));
}

void GameFactory::onLeaderboardDialog(bool ok, const std::string& message) {
    // False means the player cancelled while the dialog was loading, so a late failure must not
    // bring up an error popup.
    if (!removeLoadingLayer()) {
        return;
    }
    if (!ok) {
        // Here the link shows the message it was given by the callback, whereas a failed post uses
        // a fixed text key.
        m_popUpQue.addTask(std::make_shared<LeaderboardLoadFailPopupLink>(message));
    }
}
