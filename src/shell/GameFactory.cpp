/*
 * Builds the app-wide managers, runs the start-up tasks and then switches between lobby, loading
 * scene and levels. The constructor fills and starts the loading chain; the chain reports through
 * updateProgress and finishes in allTaskComplete, which registers the event listeners and shows
 * the first lobby. From then on, events choose between the direct way back to the lobby and the
 * one through a loading scene, and both meet in returnToMainMenu. Scene changes forget the current
 * loading layer, and the ways back to the lobby also empty the shared popup queue.
 */
#include "shell/GameFactory.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsHandler.h"
#include "commonui/ResolutionSelector.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "commonui/VersionUpdateModule.h"
#include "commonui/ViewManager.h"
#include "core/ConfigurationKeys.h"
#include "core/ModuleNames.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/KeyValueStore.h"
#include "engine/textures/TextureCache.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/settings/GameSettingsJsonPathProvider.h"
#include "lobby/LevelConfigHandler.h"
#include "lobby/scene/MainMenuScene.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/notifications/PushNotificationManager.h"
#include "shell/GameConfigsUpdater.h"
#include "shell/GameLogoNode.h"
#include "shell/LoadingChain.h"
#include "shell/LoadingScene.h"
#include "shell/LoadingSceneWithNativeUI.h"
#include "shell/startup/InitializeAchievements.h"
#include "shell/startup/InitializeAds.h"
#include "shell/startup/InitializeAnalytics.h"
#include "shell/startup/InitializeBRGame.h"
#include "shell/startup/InitializeBonusGame.h"
#include "shell/startup/InitializeBonusGameWheelSpin.h"
#include "shell/startup/InitializeCommonModule.h"
#include "shell/startup/InitializeConsecutiveXDayBonus.h"
#include "shell/startup/InitializeDuziZeviGame.h"
#include "shell/startup/InitializeFacebook.h"
#include "shell/startup/InitializeFreeSpins.h"
#include "shell/startup/InitializeGameSettingsParse.h"
#include "shell/startup/InitializeInstallationDetection.h"
#include "shell/startup/InitializeJackpotSystem.h"
#include "shell/startup/InitializeLeaderboard.h"
#include "shell/startup/InitializeLevelConfiguration.h"
#include "shell/startup/InitializeLocalNotification.h"
#include "shell/startup/InitializeModule2xWin.h"
#include "shell/startup/InitializeParser.h"
#include "shell/startup/InitializePlacement.h"
#include "shell/startup/InitializePurchaseShop.h"
#include "shell/startup/InitializeRate.h"
#include "shell/startup/InitializeSounds.h"
#include "shell/startup/InitializeSpecialOffer.h"
#include "shell/startup/InitializeTapATile.h"
#include "shell/startup/InitializeVersionUpdate.h"
#include "shell/startup/InitializeXPlatformShare.h"
#include "shell/startup/LoadLocalizationFile.h"
#include "shell/startup/PreloadGameCommonAssets.h"

namespace {

// Each call makes a new storage manager, but they share the one key-value store instance
// underneath.
std::shared_ptr<UserDefaultsDataStorageManager> playerStorage() {
    return std::make_shared<UserDefaultsDataStorageManager>(engine::KeyValueStore::getInstance());
}

}  // namespace

// Members are built in the header's declaration order, not in the order of this list, so moving a
// declaration can hand a manager something not yet constructed. Members missing here, such as the
// popup queue and the meter serialiser, are default constructed in their declared place, ahead of
// the scene factory that receives them. The chain gets a pointer to a half-built factory, which is
// why it is filled and started only in the body.
GameFactory::GameFactory(LoadingScene* loadingScene)
    : m_gameSettingsManager(std::make_shared<GameSettingsJsonPathProvider>()),
      m_experienceManager(AbstractExperienceManager::create(m_gameSettingsManager)),
      m_levelParser(m_genericBonusGameParser),
      m_levelManager(m_levelParser, m_gameSettingsManager.getProgressionMechanic()),
      m_levelAssetsManager(m_gameSettingsManager.getGameplaySettingsData()),
      m_bonusGamesManager(m_genericBonusGameParser),
      m_playerProgressManager(m_gameSettingsManager, m_experienceManager, playerStorage(), true),
      m_playerTypeManager(m_playerProgressManager),
      m_bundleManager(ResolutionSelector::getResultionString(), m_levelManager, m_levelAssetsManager,
                      m_playerProgressManager, m_bonusGamesManager),
      m_soundEngine(m_levelAssetsManager, m_playerProgressManager),
      m_leaderboardManager(m_playerProgressManager),
      m_rtpManager(m_playerTypeManager, m_playerProgressManager, m_levelManager),
      m_loadingScene(loadingScene),
      m_loadingChain(LoadingChain::create(this)),
      m_gameSceneFactory(m_bundleManager, m_levelParser, m_playerProgressManager, m_levelAssetsManager,
                         m_soundEngine, m_gameSettingsManager, m_experienceManager, m_levelManager,
                         m_leaderboardManager, m_playerActionsManager, m_playerTypeManager, m_rtpManager,
                         m_bonusGamesManager, m_popUpQue, m_meterStateSerialiser) {
    if (m_loadingScene.get() == nullptr) {
        AnalyticsHandler::postCrashlyticsCustomLog("Start-up loading runs without a loading scene");
    }
    sendMessageWithParams("removeSplashScreen", engine::Value(), ModuleNames::GAME);
    // Registered before the request below is sent, so an answer that arrives at once finds its
    // handler. The lambda captures this factory, and the destructor therefore removes the whole
    // selector group.
    NDKHelper::addSelector(
        ModuleNames::GAME, "getGameLoadStartTime",
        [this](engine::Node* node, const engine::Value& value) { getGameLoadStartTime(node, value); }, nullptr);
    sendMessageWithParams("getGameLoadStartTime", engine::Value(), ModuleNames::GAME);
    // Set ahead of the configuration updates and the loading chain, so a crash report from either
    // already carries the key.
    setIsCancelableCrashlyticsCustomKey();
    // The version is read from this storage on the next line, so the storage has to be initialised
    // first.
    ConfigurationStorageHandler::initialize();
    const std::string appVersion = ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::APP_VERSION);
    {
        GameConfigsUpdater updater(appVersion);
        // The updates return before the chain is even filled, so start-up tasks run after the
        // configuration has been brought up to date.
        updater.runConfigsUpdateTasks();
    }
    addLoadingProcessesInChain();
    // Last, because the chain's callbacks use the loading scene and the managers prepared above.
    m_loadingChain->execute();
}

// Cuts the ways in which outside code could still call this object, while its members are all
// alive: listeners, the scheduled tick, the version callback, the selectors and the chain. The
// director is asked for only if it still exists, since at shutdown it may be gone first.
GameFactory::~GameFactory() {
    if (engine::Director::hasInstance()) {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const auto& listener : m_listeners) {
            dispatcher->removeEventListener(listener.get());
        }
    }
    m_listeners.clear();
    if (engine::Director::hasInstance()) {
        // A foreground tick may still be waiting under this key and would otherwise run on a
        // destroyed factory.
        engine::Director::getInstance()->getScheduler()->unschedule(kDispatchEventKey, this);
    }
    // Cleared only if this factory registered it, so a callback set by someone else is left in
    // place.
    if (m_isVersionCallbackRegistered) {
        VersionUpdateModule::getInstance()->setCallBack(nullptr);
    }
    NDKHelper::removeSelectorsInGroup(ModuleNames::GAME);
    // The chain is reference counted and may outlive this factory, which it knows as its delegate,
    // so it is stopped explicitly instead of relying on the release of the member.
    m_loadingChain->abort();
    PreloadGameCommonAssets::releaseKeptAssets();
}

// The number passed to each task is its weight, and the weights add up to 97: 25 tasks of 3, three
// of 5 and one of 7 for the ads. Adding or removing a task changes that sum as well as the order.
void GameFactory::addLoadingProcessesInChain() {
    LoadingChain& chain = *m_loadingChain;
    PlayerProgressManager& player = m_playerProgressManager;
    chain.addTask(std::make_shared<LoadLocalizationFile>(3));
    chain.addTask(std::make_shared<InitializeParser>(3));
    chain.addTask(std::make_shared<InitializeInstallationDetection>(3));
    chain.addTask(std::make_shared<PreloadGameCommonAssets>(3));
    chain.addTask(std::make_shared<InitializeCommonModule>(5));
    chain.addTask(std::make_shared<InitializeAnalytics>(player, 3));
    chain.addTask(std::make_shared<InitializePurchaseShop>(player, 3));
    chain.addTask(std::make_shared<InitializeLocalNotification>(3));
    chain.addTask(std::make_shared<InitializeLevelConfiguration>(ResolutionSelector::getResultionString(), 5));
    chain.addTask(std::make_shared<InitializeSounds>(5));
    chain.addTask(std::make_shared<InitializeAds>(player, 7));
    chain.addTask(std::make_shared<InitializeXPlatformShare>(3));
    chain.addTask(std::make_shared<InitializeFacebook>(player, 3));
    chain.addTask(std::make_shared<InitializeRate>(3));
    chain.addTask(std::make_shared<InitializePlacement>(player, 3));
    chain.addTask(std::make_shared<InitializeConsecutiveXDayBonus>(3));
    chain.addTask(std::make_shared<InitializeDuziZeviGame>(3));
    chain.addTask(std::make_shared<InitializeBonusGame>(3));
    chain.addTask(std::make_shared<InitializeVersionUpdate>(3));
    chain.addTask(std::make_shared<InitializeBonusGameWheelSpin>(player, 3));
    chain.addTask(std::make_shared<InitializeJackpotSystem>(3));
    chain.addTask(std::make_shared<InitializeAchievements>(3));
    // Receives the address of a member, so the task must not use it after this factory is
    // destroyed.
    chain.addTask(std::make_shared<InitializeFreeSpins>(&m_gameSceneFactory, 3));
    chain.addTask(std::make_shared<InitializeLeaderboard>(3));
    chain.addTask(std::make_shared<InitializeSpecialOffer>(player, 3));
    chain.addTask(std::make_shared<InitializeBRGame>(3));
    chain.addTask(std::make_shared<InitializeModule2xWin>(3));
    chain.addTask(std::make_shared<InitializeTapATile>(3));
    chain.addTask(std::make_shared<InitializeGameSettingsParse>(3));
}

void GameFactory::updateProgress(float percentage) {
    // The watched scene is null when it was never created or is already gone; the report is then
    // dropped and loading goes on.
    if (LoadingScene* scene = m_loadingScene.get()) {
        scene->setProgress(percentage);
    }
}

void GameFactory::allTaskComplete() {
    // Listeners come before the lobby, so an event raised while the lobby is being built or shown
    // already has its handler.
    addObservers();
    m_leaderboardManager.onEnterForeground();
    createMainMenuScene(true);
}

void GameFactory::createMainMenuScene(bool isFirstShow) {
    // Sent on each lobby arrival, before the scene is created, with the amounts as decimal text:
    // 1500 credits become "1500".
    PushNotificationManager::postTags({
        {"PLAYER_COINS", engine::Value(std::to_string(m_playerProgressManager.getCurrentCredits()))},
        {"PLAYER_GEMS", engine::Value(std::to_string(m_playerProgressManager.getCurrentGems()))},
        {"PLAYER_STARS", engine::Value(std::to_string(m_playerProgressManager.getCurrentStars()))},
    });
    // The layer belongs to the scene being left, so the plain pointer is cleared before that scene
    // can take the layer with it.
    m_loadingLayer = nullptr;
    AnalyticsHandler::postCrashlyticsCustomLog("Creating main menu scene");
    // Emptied before the lobby is created, so popups meant for the old scene go and those the new
    // lobby queues stay.
    m_popUpQue.clearAllTasks();
    MainMenuScene* lobby =
        MainMenuScene::create(m_playerProgressManager, m_bundleManager, m_soundEngine, m_experienceManager, isFirstShow);
    if (lobby == nullptr) {
        // Nothing to show: the current scene stays rather than leaving the player on no scene.
        AnalyticsHandler::postCrashlyticsCustomLog("Main menu scene could not be created");
        return;
    }
    // The first loading scene goes with the scene switch; its progress is no longer wanted.
    m_loadingScene.reset();
    ViewManager::showScene(lobby);
}

void GameFactory::createLoadingSceneForMainMenu() {
    m_loadingLayer = nullptr;
    AnalyticsHandler::postCrashlyticsCustomLog("Creating loading scene for main menu scene");
    m_popUpQue.clearAllTasks();
    AdsHandler::getInstance()->hideBannerAd();
    GameLogoNode* logo = GameLogoNode::create();
    // A missing logo also ends up as a null scene, so the single check below covers both failures.
    LoadingSceneWithNativeUI* scene =
        logo == nullptr ? nullptr
                        : LoadingSceneWithNativeUI::create(logo, [this] { returnToMainMenu(true); }, nullptr);
    if (scene == nullptr) {
        AnalyticsHandler::postCrashlyticsCustomLog("Loading scene for main menu scene could not be created");
        // The player still reaches the lobby. The old scene is on screen at this point, so
        // textures it holds count as used and stay in the cache.
        returnToMainMenu(true);
        return;
    }
    ViewManager::showScene(scene);
}

// The catalogue is refreshed before the lobby is created, so the lobby is built from the refreshed
// levels.
void GameFactory::returnToMainMenu(bool dropUnusedTextures) {
    m_leaderboardManager.postLeaderboardPlayerData(nullptr);
    LevelConfigHandler::refreshLevelConfig();
    if (dropUnusedTextures) {
        // Runs before the lobby exists, so nothing the lobby loads for itself can be thrown out
        // here.
        engine::TextureCache::getInstance()->removeUnusedTextures();
    }
    createMainMenuScene(false);
}

void GameFactory::createIngameScene(int level, bool isForcedFreeSpin) {
    m_loadingLayer = nullptr;
    m_gameSceneFactory.createIngameScene(level, isForcedFreeSpin);
    // The event name separates the first session of this version from later ones, and it is sent
    // after the scene factory has been called.
    AnalyticsHandler::postCustomEvent(isVersionFirstSessionEver() ? "DisplayLevelFirstEver" : "DisplayLevel", "1",
                                      true);
}

void GameFactory::onOpenIngameScene(engine::CustomEvent* event) {
    // The cast is unchecked: the sender must pass the address of an int that stays valid during
    // the dispatch. The pointer is not kept.
    const int* level = static_cast<const int*>(event->getUserData());
    if (level == nullptr) {
        AnalyticsHandler::postCrashlyticsCustomLog("Open level request without a level");
        return;
    }
    // The event may come from a script or a link: only a game the catalogue lists is opened.
    const std::vector<int> listed = LevelConfigHandler::getLevelIds();
    // With a catalogue of 1, 2 and 5, a request for 5 opens, while 3 is logged and ignored; zero
    // and negative numbers are refused without a search.
    if (*level <= 0 || std::find(listed.begin(), listed.end(), *level) == listed.end()) {
        engine::log(engine::LogLevel::Warn, "GameFactory", "level %d not opened: the catalogue does not list it",
                    *level);
        return;
    }
    // A level opened by event never gets the forced free spin.
    createIngameScene(*level, false);
}

// The direct way keeps the texture cache as it is, because the scene being left is still showing.
void GameFactory::onOpenMainMenuScene(engine::CustomEvent* /*event*/) { returnToMainMenu(false); }

void GameFactory::onOpenLoadingSceneForMainMenu(engine::CustomEvent* /*event*/) { createLoadingSceneForMainMenu(); }

bool GameFactory::isVersionFirstSessionEver() const { return InitializeAnalytics::isVersionFirstSessionEver(); }

void GameFactory::getGameLoadStartTime(engine::Node* /*node*/, const engine::Value& value) {
    const engine::ValueMap& answer = value.asValueMap();
    const auto found = answer.find("gameLoadStartTime");
    // A missing key and a value of another type are treated alike: the earlier time stays, which
    // is 0 until a first valid answer.
    if (found == answer.end() || !found->second.isNumber()) {
        AnalyticsHandler::postCrashlyticsCustomLog("Game load start time answer without a number");
        return;
    }
    m_gameLoadStartTime = found->second.asDouble();
}

// Reads the settings manager, so it can run as soon as that member is built.
void GameFactory::setIsCancelableCrashlyticsCustomKey() const {
    const bool isCancelable = m_gameSettingsManager.getGameplaySettingsData().delayBeforeWinAnimations.isCancelable;
    AnalyticsHandler::setCrashlyticsCustomKey("IsDelayBeforeWinAnimationsCancelable", isCancelable ? "True" : "False");
}
