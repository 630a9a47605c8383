#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bonusengine/logic/GenericBonusGameParser.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/services/Value.h"
#include "level/bundles/BundleManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/parser/LevelManager.h"
#include "level/parser/LevelParser.h"
#include "level/progress/PlayerActionsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/SoundEngine.h"
#include "minigames/BonusGamesManager.h"
#include "shell/GameSceneFactory.h"
#include "shell/ILoadProgressDelegate.h"
#include "shell/LoadingScene.h"
#include "shell/PopUpQue.h"
#include "social/LeaderboardManager.h"
#include "spin/meters/MeterStateSerialiser.h"
#include "spin/rigging/PlayerTypeManager.h"
#include "spin/rigging/RTPManager.h"

class AbstractExperienceManager;
class LoadingChain;
class LoadingScene;

namespace engine {
class CustomEvent;
class CustomEventListener;
class Node;
}  // namespace engine

// The application's orchestrator, built once by the launch callback with the first loading
// scene. It owns every app-wide manager for the life of the app, greets the Java part, runs the
// configuration updates and the start-up loading chain (29 tasks, one a frame, their progress on
// that loading scene) and then shows the lobby. Afterwards it moves the player between the lobby,
// the loading scene back to the lobby and the levels, which it hands to the game scene factory,
// answers the app-wide events (popups, rewards, placements, purchases, the leaderboard), fans
// every trip to the background and back out to the modules, greets the player at each lobby
// arrival and ends the app when the exit placement ends.
//
// Its sources are split by concern: GameFactoryEvents.cpp (the listeners and small handlers),
// GameFactoryLifeCycle.cpp (background, foreground, exit), GameFactoryLobbyArrival.cpp.
// Its app-wide event listeners are its own: destruction removes exactly those, never another
// object's listener of the same name. Main thread only.
class GameFactory : public ILoadProgressDelegate {
public:
    static constexpr int kListenerPriority = 1;
    static constexpr const char* kDispatchEventKey = "dispatchEventKey";
    static constexpr unsigned int kLeaderboardRowCount = 100;

    // The scene may be null (it could not be built): the chain then runs without a progress
    // display and still reaches the lobby.
    explicit GameFactory(LoadingScene* loadingScene);
    ~GameFactory();
    GameFactory(const GameFactory&) = delete;
    GameFactory& operator=(const GameFactory&) = delete;

    // --- Start-up ---------------------------------------------------------------------------
    // Queues the 29 start-up tasks with their weights; once, from the constructor.
    void addLoadingProcessesInChain();
    void updateProgress(float percentage) override;
    // Listeners, the leaderboard's foreground stay, then the lobby's first showing.
    void allTaskComplete() override;

    // --- Scene flow -------------------------------------------------------------------------
    void createMainMenuScene(bool isFirstShow);
    // The loading scene drawn by the Java part; one frame after it is on screen the leaderboard
    // post, the catalogue refresh, the unused textures dropped, then the lobby.
    void createLoadingSceneForMainMenu();
    void createIngameScene(int level, bool isForcedFreeSpin);
    // The 36 app-wide listeners, at fixed priority 1, in their fixed order; once, from
    // allTaskComplete, so that no app-wide event is answered while the start-up chain runs.
    void addObservers();

    // --- Life cycle (the launch callback hands over here) -----------------------------------------
    // The six background events to the modules, "APP_COMES_BACKGROUND" last (answered inside).
    void applicationDidEnterBackground();
    // The six foreground events one scheduler tick later, under kDispatchEventKey.
    void applicationWillEnterForeground();
    void dispatchCustomEvents(float dt);
    // A trip out of the app that the app started itself; `flag` skips the next "onLoad" placement.
    void managedBackgroundEventStarted(bool flag);
    void onAppComesBackground();
    void onAppComesForeground();
    void postAnalyticsEvent();
    // The exit path once the "onExit" placement has ended: the modules' last words, then the end.
    void onBackButtonPressed();

    // --- Small app-wide handlers --------------------------------------------------------------------
    void onUnsupportedLevelSelected();
    void onLevelNotReadyEvent();
    void displayShopClosePlacement();
    // Dropped, not deferred, while another placement runs.
    void runPlacement(const std::string& name);
    void onTriggerFreeSpinPopup(engine::CustomEvent* event);

    // --- Arrival in the lobby -----------------------------------------------------------------------
    // Reward routes, then invalid ones, each at the front of the queue; only with the lobby up.
    void processRoute();
    void checkFacebookPermissions();
    void onMainMenuLoaded();
    void checkAndAwardOffersCoins();
    void onUpdateAlertLoaded(bool available);

    // --- Java part and crash reports ----------------------------------------------------------------
    bool isVersionFirstSessionEver() const;
    // The Java part's answer: a map whose "gameLoadStartTime" is the epoch milliseconds. An answer
    // without a number keeps the value.
    void getGameLoadStartTime(engine::Node* node, const engine::Value& value);
    void setIsCancelableCrashlyticsCustomKey() const;

    // --- Read access (tests, host) ------------------------------------------------------------------
    GameSettingsManager& getGameSettingsManager() { return m_gameSettingsManager; }
    const std::shared_ptr<AbstractExperienceManager>& getExperienceManager() const { return m_experienceManager; }
    PlayerProgressManager& getPlayerProgressManager() { return m_playerProgressManager; }
    BundleManager& getBundleManager() { return m_bundleManager; }
    SoundEngine& getSoundEngine() { return m_soundEngine; }
    LeaderboardManager& getLeaderboardManager() { return m_leaderboardManager; }
    PopUpQue& getPopUpQue() { return m_popUpQue; }
    LoadingChain* getLoadingChain() const { return m_loadingChain.get(); }
    GameSceneFactory& getGameSceneFactory() { return m_gameSceneFactory; }
    LoadingScene* getLoadingScene() const { return m_loadingScene.get(); }
    double getGameLoadStartTime() const { return m_gameLoadStartTime; }
    size_t getListenerCount() const { return m_listeners.size(); }
    // The registered app-wide event names, in registration order.
    std::vector<std::string> getListenedEventNames() const;
    const std::vector<engine::RefPtr<engine::CustomEventListener>>& getListeners() const { return m_listeners; }
    // How often the launch callback handed over each way.
    int getBackgroundStepCount() const { return m_backgroundStepCount; }
    int getForegroundStepCount() const { return m_foregroundStepCount; }
    engine::Node* getLoadingLayer() const { return m_loadingLayer; }
    bool isLobbyArrivalPending() const { return m_isLobbyArrivalPending; }
    bool isOnLoadPlacementActive() const { return m_isOnLoadPlacementActive; }
    bool isFreeSpinLinkQueued() const { return m_isFreeSpinLinkQueued; }
    bool isManagedBackgroundTask() const { return m_isManagedBackgroundTask; }
    bool isSkipNextOnLoadPlacement() const { return m_skipNextOnLoadPlacement; }
    bool isVersionUpdateHandled() const { return m_isVersionUpdateHandled; }
    double getLobbyFirstShownTime() const { return m_lobbyFirstShownTime; }
    // "FirstRunLoadTime" and the app version: whether this version's load time is still to post.
    static std::string firstRunLoadTimeKey();

private:
    void addListener(const char* eventName, void (GameFactory::*handler)(engine::CustomEvent*));
    void onOpenIngameScene(engine::CustomEvent* event);
    void onOpenMainMenuScene(engine::CustomEvent* event);
    void onOpenLoadingSceneForMainMenu(engine::CustomEvent* event);
    // The leaderboard post, the catalogue refresh and the lobby, shared by the way back through
    // the native loading scene and the direct one.
    void returnToMainMenu(bool dropUnusedTextures);

    // Listeners of the app-wide events (one per table row; the scene-flow ones above).
    void onAppComesForegroundEvent(engine::CustomEvent* event);
    void onAppComesBackgroundEvent(engine::CustomEvent* event);
    void onUnsupportedLevelSelectedEvent(engine::CustomEvent* event);
    void onLevelNotReadyEventEvent(engine::CustomEvent* event);
    void onDisplayShopClosePlacement(engine::CustomEvent* event);
    void onStartPlacement(engine::CustomEvent* event);
    void onManagedBackgroundTaskStarted(engine::CustomEvent* event);
    void onInAppPurchaseDone(engine::CustomEvent* event);
    void onMainMenuLoadedEvent(engine::CustomEvent* event);
    void onNewRouteRegistered(engine::CustomEvent* event);
    void onOpenSettingsPopup(engine::CustomEvent* event);
    void onOpenNotificationsPopup(engine::CustomEvent* event);
    void onOpenPayTablePopup(engine::CustomEvent* event);
    void onOpenPurchaseShop(engine::CustomEvent* event);
    void onOpenFreeCoinsPopup(engine::CustomEvent* event);
    void onRewardCredits(engine::CustomEvent* event);
    void onRewardGems(engine::CustomEvent* event);
    void onOpenLeaderboardPopup(engine::CustomEvent* event);
    void onOpenPurchaseMiniShop(engine::CustomEvent* event);
    void onOpenDownloadFailurePopup(engine::CustomEvent* event);
    void onOpenDownloadFailureRetryPopup(engine::CustomEvent* event);
    void onStartHomeWheelSpin(engine::CustomEvent* event);
    void onStartHomeDailyBonus(engine::CustomEvent* event);
    void onFirstRunTimeToSpin(engine::CustomEvent* event);
    void onPlacementEnded(engine::CustomEvent* event);
    void onVersionUpdateEnded(engine::CustomEvent* event);
    void onFacebookLoginPressed(engine::CustomEvent* event);
    void onPromotionButtonPressed(engine::CustomEvent* event);
    void onSpecialOfferButtonPressed(engine::CustomEvent* event);
    void onLevelUp(engine::CustomEvent* event);
    void onCommonSettingsLoaded(engine::CustomEvent* event);

    // The leaderboard flow: its loading layer's cancel, the post's answer, the dialog's report.
    void onLeaderboardCancel();
    void onLeaderboardPosted(bool success);
    void onLeaderboardDialog(bool ok, const std::string& message);
    // Takes the leaderboard's loading layer off the screen, if it is still up.
    bool removeLoadingLayer();

    // 1-15: the app-wide managers, each built from the ones above it.
    GameSettingsManager m_gameSettingsManager;
    std::shared_ptr<AbstractExperienceManager> m_experienceManager;
    GenericBonusGameParser m_genericBonusGameParser;
    LevelParser m_levelParser;
    LevelManager m_levelManager;
    LevelAssetsManager m_levelAssetsManager;
    BonusGamesManager m_bonusGamesManager;
    PlayerProgressManager m_playerProgressManager;
    PlayerActionsManager m_playerActionsManager;
    PlayerTypeManager m_playerTypeManager;
    BundleManager m_bundleManager;
    SoundEngine m_soundEngine;
    LeaderboardManager m_leaderboardManager;
    MeterStateSerialiser m_meterStateSerialiser;
    RTPManager m_rtpManager;
    // 16: the first loading scene, not owned: watched, so that a scene replaced while the chain
    // still runs is never reached once it is gone.
    engine::WeakRef<LoadingScene> m_loadingScene;
    // 17: state of the scene flow, the lobby arrival and the life cycle.
    engine::Node* m_loadingLayer = nullptr;
    bool m_isLobbyArrivalPending = true;
    bool m_isOnLoadPlacementActive = false;
    bool m_isFreeSpinLinkQueued = false;
    bool m_isManagedBackgroundTask = false;
    bool m_skipNextOnLoadPlacement = false;
    bool m_isVersionUpdateHandled = false;
    bool m_isFirstSessionLengthPending = false;
    double m_firstSessionLength = 0;
    double m_lobbyFirstShownTime = 0;
    double m_gameLoadStartTime = 0;
    // 18-20.
    PopUpQue m_popUpQue;
    engine::RefPtr<LoadingChain> m_loadingChain;
    GameSceneFactory m_gameSceneFactory;

    std::vector<engine::RefPtr<engine::CustomEventListener>> m_listeners;
    std::vector<std::string> m_listenedEventNames;
    // The version module holds a callback into this factory; taken back at destruction.
    bool m_isVersionCallbackRegistered = false;
    int m_backgroundStepCount = 0;
    int m_foregroundStepCount = 0;
};
