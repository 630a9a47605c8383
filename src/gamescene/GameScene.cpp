/*
 * Runs the scene of one slot machine: it joins the spin, grid, meter, jackpot and banner managers,
 * stacks their layers and turns events into calls on them. The constructor builds the scene's own
 * managers around the collaborators it is given, init() shows the grid and registers the first
 * listeners, and onEnter() starts the banner and the entry command queue. The destructor resets
 * the collaborators, so they must outlive the scene. The current level index has to be set before
 * construction, because the level's data is read there. The grid is looked up through
 * m_gridProvider when it is needed, since a game mode change can replace it.
 */
#include "gamescene/GameScene.h"

#include <algorithm>
#include <utility>

#include "ads/PlacementHandler.h"
#include "commands/features/GridLayerOperations.h"
#include "commonui/SoundsHandler.h"
#include "commonui/ViewManager.h"
#include "core/CrashReportKeys.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/base/Assert.h"
#include "engine/base/Clock.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "gamescene/GridLayer.h"
#include "gamescene/SpinItem.h"
#include "hud/HudLayer.h"
#include "hud/PopupLayer.h"
#include "hud/meters/MeterUIImpl.h"
#include "hud/meters/MeterUIManager.h"
#include "hud/taptile/TapTileManager.h"
#include "level/modes/GameMode.h"
#include "level/bundles/BundleManager.h"
#include "level/modes/GameModeManager.h"
#include "level/parser/LevelManager.h"
#include "level/spinsettings/SpinMechanic.h"
#include "level/progress/PlayerActionsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "level/modes/RespinManager.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/ReelSpinMusic.h"
#include "levelassets/SoundEngine.h"
#include "lobby/tiles/MoreGamesBanner.h"
#include "rewards/JackpotSystemHandler.h"
#include "rewards/JackpotWinNotificationData.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/ContextLogManager.h"
#include "services/routes/RouteManager.h"
#include "social/LeaderboardManager.h"
#include "spin/Spinner.h"
#include "spin/outcome/GameOutcomeStorage.h"
#include "spin/tiles/SimulationTile.h"
#include "spin/wins/IWonJackpotAmountProvider.h"

namespace {

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

// --- Construction -------------------------------------------------------------------------------

GameScene* GameScene::create(const GameSceneCollaborators& collaborators, HudLayer* hudLayer,
                             const GridProvider& gridProvider, bool isForcedFreeSpin) {
    auto* scene = new GameScene(collaborators, hudLayer, gridProvider, isForcedFreeSpin);
    // A failed init() ends in delete, so the destructor also has to cope with a scene that never
    // got its layers and listeners.
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// Several initialisers read members set by others: the managers below use m_hudLayer,
// m_playerProgressManager, m_spinner, m_gridProvider and m_bonusWheelManager. C++ initialises
// members in the order the class declares them, not in the order of this list, so those must stay
// declared ahead of their users. The transform layer is likewise needed before the command queue
// builder, which receives a plain pointer to it.
GameScene::GameScene(const GameSceneCollaborators& collaborators, HudLayer* hudLayer,
                     const GridProvider& gridProvider, bool isForcedFreeSpin)
    : m_gridProvider(gridProvider),
      m_hudLayer(requireHud(hudLayer)),
      m_experienceManager(collaborators.experienceManager),
      m_playerProgressManager(collaborators.commands.playerProgressManager),
      m_bundleManager(collaborators.bundleManager),
      m_spinner(collaborators.commands.spinner),
      m_gameOutcomeStorage(collaborators.commands.gameOutcomeStorage),
      m_analyticsCollector(collaborators.analyticsCollector),
      m_soundEngine(collaborators.commands.soundEngine),
      m_gameModeManager(collaborators.commands.gameModeManager),
      m_levelAssetsManager(collaborators.commands.levelAssetsManager),
      m_riggingManager(collaborators.riggingManager),
      m_leaderboardManager(collaborators.leaderboardManager),
      m_playerActionsManager(collaborators.playerActionsManager),
      m_commandFactory(collaborators.commandFactory),
      m_achievementsManager(m_playerProgressManager),
      m_bonusWheelManager(m_hudLayer),
      m_specialOfferBadgeManager(m_hudLayer, m_playerProgressManager, m_gameOutcomeStorage),
      m_tapTileManager(collaborators.commands.tapTileManager),
      m_respinManager(collaborators.commands.respinManager),
      m_playerTypeManager(collaborators.commands.playerTypeManager),
      m_rtpManager(collaborators.commands.rtpManager),
      m_levelRandomAnimationManager(collaborators.levelRandomAnimationManager),
      m_meterUIManager(collaborators.commands.meterUIManager),
      m_wonJackpotAmountProvider(collaborators.wonJackpotAmountProvider),
      m_isForcedFreeSpin(isForcedFreeSpin),
      m_bannerAdManager(*m_hudLayer, gridShift(), m_bonusWheelManager, m_playerProgressManager,
                        areBannersAllowed(m_gridProvider)),
      m_winAnimationBuilder(*m_hudLayer, m_gridProvider, m_playerProgressManager,
                            m_spinner.getSpinnerStateContainer(), m_gameOutcomeStorage, m_soundEngine,
                            m_gameModeManager),
      m_triggeredTileAnimationSequenceManager(m_gridProvider, m_gameOutcomeStorage, m_soundEngine),
      m_transformAnimationLayer(engine::Layer::create()),
      m_gridChangeManager(m_gridProvider, m_bannerAdManager, m_gameModeManager),
      m_popAndDropManager(m_spinner.getSpinnerStateContainer(), m_gridProvider, m_gameModeManager,
                          validatedPopAndDropAnimationData(m_levelAssetsManager, m_playerProgressManager,
                                                           m_bundleManager)),
      m_gridLayerOperations(m_gridProvider),
      m_spinCycleCommandQueueBuilder(m_commandFactory, m_commandQueuePool, m_gridProvider,
                                     m_spinner.getSpinnerStateContainer(), m_popAndDropManager,
                                     m_winAnimationBuilder, m_gameOutcomeStorage, m_transformAnimationLayer.get(),
                                     m_gridLayerOperations) {}

HudLayer* GameScene::requireHud(HudLayer* hudLayer) {
    // Checked inside the initialiser list because later members already dereference the HUD
    // pointer there; a check in the constructor's body would come too late.
    GAME_ASSERT(hudLayer != nullptr, "HudLayer is null.");
    return hudLayer;
}

BannerAdManager::GridShift GameScene::gridShift() {
    // The grid layer is rebuilt at game-mode changes, so each call asks for the current one.
    BannerAdManager::GridShift shift;
    // The closures capture this scene while it is still being constructed. They read
    // m_gridProvider when called, not now, and must not be called once the scene is gone. Without
    // a grid layer they do nothing.
    shift.adjustForBannerView = [this](const engine::Vec2& offset) {
        if (GridLayer* gridLayer = m_gridProvider.getGridLayer()) {
            gridLayer->adjustForBannerView(offset);
        }
    };
    shift.discardBannerViewAdjustment = [this] {
        if (GridLayer* gridLayer = m_gridProvider.getGridLayer()) {
            gridLayer->discardBannerViewAdjustment();
        }
    };
    return shift;
}

const PopAndDropAnimationData& GameScene::validatedPopAndDropAnimationData(
    const LevelAssetsManager& levelAssetsManager, const PlayerProgressManager& playerProgressManager,
    const BundleManager& bundleManager) {
    // Called from the constructor's initialiser list, so it is given the managers as arguments
    // instead of reading members. The index must already name the level being opened.
    const int levelIndex = playerProgressManager.currentLevelIndex;
    const LevelAssetsData& assets = levelAssetsManager.getLevelAssetsData(levelIndex);
    // The level's pop-and-drop modes, its animation data and its spin mechanic come from different
    // sources and are checked against one another here, before m_popAndDropManager takes the data.
    PopAndDropManager::validateLevel(
        PopAndDropManager::getPopAndDropGameModeNames(bundleManager.getLevelManager().getLevelData(levelIndex)),
        assets.popAndDropAnimationData, assets.spinSettingsPerType.getSpinMechanic() == SpinMechanic::Cascading);
    return assets.popAndDropAnimationData;
}

bool GameScene::init() {
    if (!engine::Scene::init()) {
        return false;
    }
    // The destructor subtracts this from the time at teardown to get the time spent in the level.
    m_sceneStartTime = engine::Clock::nowTime();
    // The meter manager comes from outside and now points at a member of this scene, so the
    // pointer is good just as long as the scene lives.
    m_meterUIManager.setBonusWheelManager(&m_bonusWheelManager);
    // The provider's grid has to be set up before the steps below that depend on it; this call
    // also adds it to the scene, the grid layer at order 0.
    updateGridWithStopGridActions(m_gameModeManager.getActiveTransitionGameMode());

    // The z-orders set the stacking: grid 0, transform animations 1, HUD and notifications 2,
    // popups 3. The notifications share the HUD's order and are added after it.
    addChild(m_transformAnimationLayer.get(), 1);
    addChild(m_hudLayer, 2);
    m_notificationsLayer = engine::Layer::create();
    addChild(m_notificationsLayer, 2);
    m_popupLayer = PopupLayer::create();
    m_popupLayer->setName(ViewManager::POPUP_LAYER_NAME);
    addChild(m_popupLayer, 3);

    // The listeners registered from here on capture this scene. They are kept in m_eventListeners,
    // and the destructor takes them off the dispatcher.
    addCustomListener(HudLayer::kSpinPressedEvent, 1, [this](engine::CustomEvent*) { spinButtonTouched(); });
    addCustomListener(GridLayer::kSpinEndedEvent, 1, [this](engine::CustomEvent*) { spinEnded(); });
    addCustomListener(JackpotWinNotificationData::kJackpotWinEvent, 2,
                      [this](engine::CustomEvent* event) { jackpotWon(event); });
    addCustomListener(JackpotSystemHandler::kJackpotDataResetEvent, 2,
                      [this](engine::CustomEvent* event) { jackpotDataReset(event); });
    auto* keyboardListener = engine::KeyboardListener::create();
    keyboardListener->onKeyReleased = [this](engine::KeyCode keyCode, engine::Event* event) {
        onKeyReleased(keyCode, event);
    };
    dispatcher()->addEventListenerWithFixedPriority(keyboardListener, 1);
    m_eventListeners.push_back(keyboardListener);
    addCustomListener(HudLayer::kBetChangedEvent, 2, [this](engine::CustomEvent*) { refreshJackpotIcon(); });
    addCustomListener(JackpotSystemHandler::kJackpotInternetStateEvent, 3, [this](engine::CustomEvent*) { refreshJackpotIcon(); });
    // Touching the grid counts as pressing the spin button: both events end in the same handler.
    addCustomListener(GridLayer::kGridTouchedEvent, 1, [this](engine::CustomEvent*) { spinButtonTouched(); });
    addCustomListener(HudLayer::kX2ButtonPressedEvent, 1, [this](engine::CustomEvent*) { x2WinButtonTouched(); });
    addCustomListener(MeterUIImpl::kAnyActivateButtonPressedEvent, 1, [this](engine::CustomEvent* event) {
        // The user data is a pointer to the meter's name as a std::string. It is read during the
        // dispatch, and a missing one becomes an empty name.
        const auto* meterName = static_cast<const std::string*>(event->getUserData());
        meterActivateButtonPressed(meterName != nullptr ? *meterName : std::string());
    });
    addCreditsUpdatedListener();

    refreshJackpotIcon();
    m_leaderboardManager.enterGameScene(this);
    // Both managers below need views made earlier in this method or passed to the constructor, so
    // they are set up after the layers exist.
    m_achievementsManager.initialiseNotificationsLayer(m_notificationsLayer);
    m_respinManager.initialize(m_hudLayer);

    engine::Director* director = engine::Director::getInstance();
    const float frameHeight = director->getView() != nullptr ? director->getView()->getFrameSize().height : 0.0f;
    // The factor is scene units per frame pixel: a content height of 768 on a frame 1536 high
    // gives 0.5. Without a view, or with a zero height, it is 1, which also avoids dividing by
    // zero.
    m_bannerAdManager.init(frameHeight > 0 ? getContentSize().height / frameHeight : 1.0f);
    m_hudLayer->showSpecialOfferButton();
    return true;
}

GameScene::~GameScene() {
    // Read first, because the shared index is set to -1 further down while the time spent still
    // has to be booked to this level.
    const int levelIndex = m_playerProgressManager.currentLevelIndex;
    m_playerActionsManager.addToTimeSpentInLevel(static_cast<long>(engine::Clock::nowTime() - m_sceneStartTime),
                                                 levelIndex);
    // The running tile animations are hidden while the grid still exists; the grids are unloaded
    // near the end of this destructor.
    if (GridLayer* gridLayer = m_gridProvider.getGridLayer()) {
        gridLayer->hideAllWonTileAnimations();
        gridLayer->hideAllTriggeredTileAnimations();
    }
    // Music and effects are stopped before the level's sounds leave the cache, so nothing is still
    // playing from what is being dropped.
    SoundsHandler::stopMusic(m_soundEngine.getReelSpinMusic(), false);
    SoundsHandler::stopAllSfxs(false);
    m_soundEngine.uncacheLevelSounds();
    // The handlers hold a plain pointer to this scene. One left registered would be called on a
    // destroyed object by the next event.
    removeEventListeners();
    m_leaderboardManager.leaveGameScene();
    m_achievementsManager.uninitialiseNotificationsLayer();
    // This comes after the steps above that work with the level. From here on
    // getCurrentLevelAssetsData() no longer has a level to look up.
    m_playerProgressManager.currentLevelIndex = -1;
    m_gameModeManager.reset();
    m_respinManager.deinitialize();
    m_tapTileManager.reset();
    m_meterUIManager.reset();
    m_gridProvider.unloadGameModesGrids();
    // The key would otherwise stay set after the scene and describe a grid that is gone.
    AnalyticsHandler::setCrashlyticsCustomKey(kSlotGridCrashKey, "");
}

// --- Entering and leaving --------------------------------------------------------------------------

void GameScene::onEnter() {
    engine::Scene::onEnter();
    m_spinner.onSceneEnter();
    m_bannerAdManager.showBannerAd();
    addListeners();
    // The buttons go off before the entry commands are queued, so the player cannot start a spin
    // by button ahead of them.
    m_hudLayer->enableButtons(false);
    setCrashlyticsGameModeKey();
    addSceneEnterCommandQueue();
    // Paired with contextClosed() in onExit(), which passes the same scene.
    ContextLogManager::getInstance()->contextRunning(this, true);
}

void GameScene::onExit() {
    // The meter views' and the tap-a-tile pick's touch listeners hang on nodes of this scene,
    // which the leaving scene's cleanup frees with their listeners: they go first, so no dangling
    // one is removed later.
    m_meterUIManager.removeScreenTouchEventListeners();
    m_tapTileManager.reset();
    m_tapTileManager.removeTouchBlocker();
    engine::Scene::onExit();
    ContextLogManager::getInstance()->contextClosed(this, true);
}

void GameScene::cleanup() {
    engine::Scene::cleanup();
    // Commands still waiting are dropped, so that none goes on working on a scene whose nodes have
    // been cleaned up.
    m_commandQueue.dropAll();
}

void GameScene::addListeners() {
    addPurchaseDoneEventListener();
    addPopupShownEventListener();
    addPopupHiddenEventListener();
    addNewRouteRegisteredEventListener();
}

void GameScene::onKeyReleased(engine::KeyCode keyCode, engine::Event* event) {
    if (keyCode != engine::KeyCode::Back) {
        return;
    }
    // Back leads to the lobby just when the menu button would: no placement is running, the scene
    // is the running one and the button is enabled. If one of these fails, the key press is still
    // swallowed below, so it does not travel on to other listeners.
    if (!PlacementHandler::isPlacementRunning() && isRunning() && m_hudLayer->isMainMenuButtonEnabled()) {
        // Every keyboard listener goes, so a second press before the lobby opens reaches nothing.
        dispatcher()->removeEventListenersForType(engine::EventListener::Type::Keyboard);
        // The scene's own list has to drop them too, since removeEventListeners() later walks it
        // and would remove listeners that are no longer registered.
        m_eventListeners.erase(std::remove_if(m_eventListeners.begin(), m_eventListeners.end(),
                                              [](const engine::EventListener* listener) {
                                                  return listener->getType() == engine::EventListener::Type::Keyboard;
                                              }),
                               m_eventListeners.end());
        // The scene does not replace itself; it asks for the change by event, and the shell
        // carries it out.
        dispatcher()->dispatchCustomEvent(EventNames::OPEN_LOADING_SCENE_FOR_MAIN_MENU);
    }
    if (event != nullptr) {
        event->stopPropagation();
    }
}

// --- Listeners ------------------------------------------------------------------------------------

void GameScene::addCustomListener(const char* eventName, int priority,
                                  std::function<void(engine::CustomEvent*)> handler) {
    // Custom listeners are registered through this method so that they land in m_eventListeners.
    // One added to the dispatcher directly would be missed at teardown.
    auto* listener = engine::CustomEventListener::create(eventName, std::move(handler));
    dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    m_eventListeners.push_back(listener);
}

void GameScene::addCreditsUpdatedListener() {
    // The trigger is the change of the valid bets, not of the credits as such.
    addCustomListener(PlayerProgressManager::kValidBetsUpdatedEvent, 1,
                      [this](engine::CustomEvent*) { checkForMaxBet(); });
}

void GameScene::addPurchaseDoneEventListener() {
    addCustomListener(EventNames::INAPP_PURCHASE_DONE, 1,
                      [this](engine::CustomEvent*) { m_bannerAdManager.hideBannerAd(); });
}

void GameScene::addPopupShownEventListener() {
    // A popup takes both the banner and the jackpot icon's normal state away; onPopupHidden()
    // gives them back once the popup layer is empty.
    addCustomListener(PopupLayer::kPopupShownEvent, 1, [this](engine::CustomEvent*) {
        m_bannerAdManager.hideBannerAd();
        onJackpotIconPopupShown();
    });
}

void GameScene::addPopupHiddenEventListener() {
    addCustomListener(PopupLayer::kPopupHiddenEvent, 1, [this](engine::CustomEvent* event) { onPopupHidden(event); });
}

void GameScene::addNewRouteRegisteredEventListener() {
    addCustomListener(RouteManager::kNewRouteEvent, 2, [this](engine::CustomEvent*) { onNewRouteRegistered(); });
}

void GameScene::onPopupHidden(engine::CustomEvent*) {
    // The drop-down menu announces its closing as a popup layer does, with itself as the sender:
    // whether a popup still shows is read from this scene's own popup layer.
    if (m_popupLayer != nullptr && m_popupLayer->getChildrenCount() > 0) {
        return;
    }
    m_bannerAdManager.showBannerAd();
    onJackpotIconPopupsHidden();
}

void GameScene::refreshJackpotIcon() {
    // Runs at start-up, after a bet change and when the jackpot's internet state changes. On a
    // level without a jackpot the icon is left untouched; otherwise the eligibility of the moment
    // decides how it is shown.
    if (JackpotSystemHandler::isJackpotConfigured(m_playerProgressManager.currentLevelIndex)) {
        showJackpotUI(m_wonJackpotAmountProvider.isJackpotEligible());
    }
}

void GameScene::removeEventListeners() {
    for (engine::EventListener* listener : m_eventListeners) {
        dispatcher()->removeEventListener(listener);
    }
    // With the list empty, a second call finds nothing to remove.
    m_eventListeners.clear();
}

// --- Grid ------------------------------------------------------------------------------------------

const LevelAssetsData& GameScene::getCurrentLevelAssetsData() const {
    // Looked up at each call by the shared level index, so it may be used just while that index
    // names a level.
    return m_levelAssetsManager.getLevelAssetsData(m_playerProgressManager.currentLevelIndex);
}

void GameScene::updateGridWithStopGridActions(const std::shared_ptr<GameMode>& gameMode) {
    // The order matters: the change manager first brings the provider's grid up to date, then the
    // scene adds whatever the provider now holds. The variant below differs in leaving out the
    // stop-grid actions.
    m_gridChangeManager.updateGridWithStopGridActions(gameMode);
    addGridToGameScene();
}

void GameScene::updateGridWithoutStopGridActions(const std::shared_ptr<GameMode>& gameMode) {
    m_gridChangeManager.updateGridWithoutStopGridActions(gameMode);
    addGridToGameScene();
}

void GameScene::addGridToGameScene() {
    GridLayer* gridLayer = m_gridProvider.getGridLayer();
    engine::Node* gridLayerCsb = m_gridProvider.getGridLayerCsb();
    // A game mode that shares the shown grid leaves it in place.
    if (gridLayer != nullptr && gridLayer->getParent() == nullptr) {
        addChild(gridLayer, 0);
    }
    if (gridLayerCsb != nullptr && gridLayerCsb->getParent() == nullptr) {
        // The level's layout keeps the z-order it came with instead of getting a fixed one like
        // the grid layer.
        addChild(gridLayerCsb, gridLayerCsb->getLocalZOrder());
    }
}

void GameScene::setCrashlyticsGameModeKey() {
    // Has to be repeated after a mode change for the crash report to name the mode in play. The
    // active transition mode must not be null, as it is dereferenced directly.
    AnalyticsHandler::setCrashlyticsCustomKey(CrashReportKeys::GAME_MODE,
                                              m_gameModeManager.getActiveTransitionGameMode()->getName());
}

bool GameScene::isInDefaultGameMode() const {
    // Modes are compared by name, so a mode counts as the default one through its name and not
    // through being a certain object.
    return m_gameModeManager.getActiveTransitionGameMode()->getName() == GameMode::getDefaultGameModeName();
}

void GameScene::showBannerAd() { m_bannerAdManager.showBannerAd(); }

bool GameScene::areBannersAllowed(const GridProvider& gridProvider) {
    const engine::Node* gridLayerCsb = gridProvider.getGridLayerCsb();
    // A level opts out of banners by putting a child with either of the two names into its layout.
    // A level without a layout node allows them.
    return gridLayerCsb == nullptr || (gridLayerCsb->getChildByName(kNoBannerNodeName) == nullptr &&
                                       gridLayerCsb->getChildByName(kNoBannerAdNodeName) == nullptr);
}

TapTileGridLookup GameScene::tapTileGridLookup() {
    // The lookup captures nothing and can outlive the scene, but the access it returns cannot
    // outlive the grid: its closures hold the grid layer's plain pointer. After a mode change has
    // rebuilt the grid, the lookup must be called again.
    return [](GridProvider& gridProvider) {
        TapTileGridAccess access;
        GridLayer* gridLayer = gridProvider.getGridLayer();
        if (gridLayer == nullptr) {
            // Without a grid the caller gets an access with none of its functions set, and has to
            // check for that before calling one.
            return access;
        }
        access.getSpinItemAtPosition = [gridLayer](const TilePosition& position) {
            return gridLayer->getSpinItemAtPosition(position);
        };
        access.addCustomAnimationTileInBackground = [gridLayer](SpinItem* spinItem) {
            gridLayer->addCustomAnimationTileInBackground(spinItem);
        };
        access.getTapTileAnimationPosition = [gridLayer](const TilePosition& position, const SlotTile* tile) {
            return gridLayer->getTapTileAnimationPosition(position, SimulationTile(tile, 1));
        };
        access.isLocationInGridBoundingBox = [gridLayer](const engine::Vec2& location) {
            return gridLayer->isLocationInGridBoundingBox(location);
        };
        access.tapTileAnimationLayer = gridLayer->getTapTileAnimationLayerMutator();
        access.cellSize = gridLayer->getCellSize();
        return access;
    };
}

// --- The current grid layer's operations ---------------------------------------------------------

namespace {

// Builds a fresh set of operations for the grid shown at this moment. The second argument is the
// layout's slot grid child if there is one, else the layout node itself, else null.
GridLayerOperations operationsOf(const GridProvider& gridProvider) {
    engine::Node* gridLayerCsb = gridProvider.getGridLayerCsb();
    engine::Node* slotGrid = gridLayerCsb != nullptr ? gridLayerCsb->getChildByName(GridProvider::kSlotGridName) : nullptr;
    return GridLayerOperations(gridProvider.getGridLayer(), slotGrid != nullptr ? slotGrid : gridLayerCsb);
}

}  // namespace

// This class stands in for one fixed grid: it keeps the provider and asks it at each call, so a
// command holding it still reaches the right grid after a mode change.
engine::Node* GameScene::CurrentGridLayerOperations::getGridLayer() const { return m_gridProvider.getGridLayer(); }

engine::FiniteAction* GameScene::CurrentGridLayerOperations::getExpansionAction() {
    return operationsOf(m_gridProvider).getExpansionAction();
}

bool GameScene::CurrentGridLayerOperations::isPositionCoveredByStuckSpinItem(const TilePosition& position) const {
    return operationsOf(m_gridProvider).isPositionCoveredByStuckSpinItem(position);
}

void GameScene::CurrentGridLayerOperations::displayMysteryTileSpineAnimations(
    const std::vector<TilePosition>& positions, const Callback& onEnd) {
    // The callback is passed on as it is; this layer adds no call of its own when the animations
    // end.
    operationsOf(m_gridProvider).displayMysteryTileSpineAnimations(positions, onEnd);
}

void GameScene::CurrentGridLayerOperations::replaceNonStackedSpinItemAtPosition(const SimulationTile& tile,
                                                                                 const TilePosition& position) {
    operationsOf(m_gridProvider).replaceNonStackedSpinItemAtPosition(tile, position);
}

engine::Vec2 GameScene::CurrentGridLayerOperations::getSlotGridWorldPosition() const {
    // The position belongs to the grid shown now, so it should be asked for again after a mode
    // change and not stored.
    return operationsOf(m_gridProvider).getSlotGridWorldPosition();
}

void GameScene::CurrentGridLayerOperations::playTransformPositionAnimation(
    const std::pair<TilePosition, SimulationTile>& positionAndTile, const PositionCallback& onEnd) {
    // Like the calls above, this one finds its grid by itself. Two calls in a row can therefore
    // reach different grids if the mode changes between them.
    operationsOf(m_gridProvider).playTransformPositionAnimation(positionAndTile, onEnd);
}
