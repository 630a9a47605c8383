#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/Command.h"
#include "commands/CommandQueue.h"
#include "commands/CommandQueuePool.h"
#include "commands/features/IGridLayerOperations.h"
#include "commands/spincycle/SpinCycleCommandQueueBuilder.h"
#include "commonui/SceneKind.h"
#include "engine/base/RefPtr.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Scene.h"
#include "gamescene/GameSceneCollaborators.h"
#include "gamescene/GridChangeManager.h"
#include "gamescene/GridProvider.h"
#include "gamescene/SceneReplacementData.h"
#include "gamescene/WinAnimationBuilder.h"
#include "hud/AchievementsManager.h"
#include "hud/BannerAdManager.h"
#include "hud/BonusWheelManager.h"
#include "hud/SpecialOfferBadgeManager.h"
#include "hud/taptile/TapTileGridAccess.h"
#include "levelassets/PopAndDropManager.h"
#include "levelassets/TriggeredTileAnimationSequenceManager.h"

class AbstractExperienceManager;
class AnalyticsCollector;
class BundleManager;
class CommandFactory;
class GameMode;
class GameModeManager;
class GameOutcomeStorage;
class HudLayer;
class IBonusGamePlacer;
class IWonJackpotAmountProvider;
class JackpotIcon;
class LeaderboardManager;
class LevelAssetsManager;
class LevelRandomAnimationManager;
class MeterUIManager;
class PlayerActionsManager;
class PlayerProgressManager;
class PlayerTypeManager;
class PopupLayer;
class RTPManager;
class RespinManager;
class RiggingManager;
class SoundEngine;
class Spinner;
class TapTileManager;
class UpdatedTransitions;
struct LevelAssetsData;

namespace engine {
class CustomEvent;
class Event;
class EventListener;
class Layer;
}  // namespace engine

// The scene of one slot machine while it is played. Every visible sequence of the level runs in
// its one command queue, one command after another: the scene-enter sequence, and per spin the
// spin cycles and the after-spin steps, which the scene appends itself in a fixed order while the
// first of them runs. A spin request fast-stops moving reels, cancels a running sequence, or else
// starts a spin whose whole outcome the spin engine computes before the reels move.
//
// The spin's win is paid into the credits (and backed up) as soon as the outcome is computed, so
// leaving the level while the reels turn loses nothing; the HUD shows it with the win sequence.
class GameScene : public engine::Scene, public SceneKind {
public:
    static constexpr const char* kFirstRunTimeToSpinEvent = "FirstRunTimeToSpin";
    static constexpr const char* kForcedFreeSpinFlagKey = "ForcedFreeSpinFlag";
    static constexpr const char* kSlotGridCrashKey = "SlotGrid";
    static constexpr const char* kNoBannerNodeName = "noBanner";
    static constexpr const char* kNoBannerAdNodeName = "noBannerAd";
    static constexpr const char* kEmptyQueueMessage = "Command queue should be empty when trying to start a new sequence";
    static constexpr float kDelayBeforeRespin = 0.01f;

    // --- Life cycle ---------------------------------------------------------------------------
    // Null when the scene's own initialisation fails. Every reference must outlive the scene.
    // The HUD and the grid provider are this scene's own; banners follow areBannersAllowed.
    static GameScene* create(const GameSceneCollaborators& collaborators, HudLayer* hudLayer,
                             const GridProvider& gridProvider, bool isForcedFreeSpin);
    ~GameScene() override;
    Kind getSceneKind() const override { return Kind::Game; }
    void onEnter() override;
    void onExit() override;
    // The scene is let go: the commands still queued go first, since a running one may hold the
    // scene (an action command holds the node it runs on) and keep it and its listeners alive.
    void cleanup() override;
    bool init() override;

    // Banners are allowed unless the grid scene of the current game mode has a child named
    // "noBanner" or "noBannerAd": level content names the marker either way.
    static bool areBannersAllowed(const GridProvider& gridProvider);
    // How the tap-a-tile pick reaches the spin items and layers of a provider's grid layer.
    static TapTileGridLookup tapTileGridLookup();

    // --- Grid and state --------------------------------------------------------------------------
    const LevelAssetsData& getCurrentLevelAssetsData() const;
    void updateGridWithStopGridActions(const std::shared_ptr<GameMode>& gameMode);
    void updateGridWithoutStopGridActions(const std::shared_ptr<GameMode>& gameMode);
    void addGridToGameScene();
    void setCrashlyticsGameModeKey();
    bool isInDefaultGameMode() const;
    void showBannerAd();
    void addListeners();
    void onKeyReleased(engine::KeyCode keyCode, engine::Event* event);

    // --- Spin request and start ------------------------------------------------------------------
    void spinButtonTouched();
    void tryToSpin();
    void startSpin();
    bool isInFreeSpinMode() const;
    void spinEnded();
    void updateGraphicsAfterSpin();
    void broadcastFreeSpinCountAfterSpin(const UpdatedTransitions& updatedTransitions);
    void updateFixedBetValue(const UpdatedTransitions& updatedTransitions);
    void checkForMaxBet();
    bool shouldRespin() const;

    // --- After the spin cycles ------------------------------------------------------------------
    void addAfterSpinCycleCommandsToCommandQueue();
    void addRubyRelatedCommandsToCommandQueue();
    void playRubyTileXpCollectAnimations();
    void addWinRelatedCommandsToCommandQueue();
    void addWinSequenceToCommandQueue();
    void addUpdateWinDataCommandToCommandQueue();
    void addLevelUpCommandsToCommandQueue();
    void addHudUpdateCommandToCommandQueue(const CommandConditionPredicate& condition);
    void addTouchBlockerCommandToCommandQueue();
    void addRemoveTouchBlockerCommandToCommandQueue();
    void addDelayBeforeWinAnimationsToCommandQueueForFreeSpinAndBonusGame(const CommandConditionPredicate& condition);
    bool shouldAddDelayBeforeWinAnimations() const;
    bool isAnyBigWinDataConfigured() const;
    bool isFivePlusOfKindWinOccurred() const;
    long long getCurrentSpinWin() const;
    // What the last spin's computed outcome paid into the credits: the whole spin, cascade steps
    // included, where getCurrentSpinWin follows the step on show.
    long long getPaidSpinWin() const { return m_paidSpinWin; }

    // --- Scene enter and reward routes ---------------------------------------------------------
    void addSceneEnterCommandQueue();
    void addStartLevelOppeningAnimationCommandQueue();
    void addLevelBackgroundLoopingAnimationCommandQueue();
    void addProcessRouteCommandsToCommanQueue();
    void addMeterUIShowCommandQueueOnLevelOpen();
    void handlePendingTransition();
    void addPlacemenShowCommandQueue();

    // --- Respin --------------------------------------------------------------------------------
    void addRespinSequenceToCommandQueue();

    // --- Jackpot widget and double-win button ----------------------------------------------------
    void showJackpotUI(bool eligible);
    void hideJackpotUI();
    void jackpotDataReset(engine::CustomEvent* event);
    void jackpotWon(engine::CustomEvent* event);
    void x2WinButtonTouched();
    void x2WinButtonCoinsCallback(long long amount);
    void add2xButtonSequenceToCommandQueue();

    // --- Game-mode sequences --------------------------------------------------------------------
    void addNewTriggerTransitionsCommandToCommandQueue();
    void addTriggeredTileAnimationCommandToCommanndQueue();
    void addLevelTriggerAnimationStarterCommandQueue();
    void addGenericTransitionPopupCommandToCommandQueue();
    void addGameModeChangeCommandToCommandQueue(bool isMeterActivation);
    void addGameModeChangeByMeterActivationButton();
    void addGameModeEndSequenceToCommandQueue();
    void addTransitionOutParallelCommandSequenceToCommandQueue();
    void addGameModeStartedSequenceToCommandQueue();
    void addTransitionInParallelCommandSequenceToCommandQueue();
    void addLevelBackgroundLoopingAnimationCommandWithPredicate();
    void addSceneChangeCommandToCommandQueue();
    bool gameModeEndedPopupPredicate();
    bool gameModeStartingPredicate() const;

    // --- Free-spin and bonus popups --------------------------------------------------------------
    void addPickAGameModeCommandToCommandQueue();
    void addFreeSpinPopupCommandToCommandQueueForHiddenSelection();
    void addHiddenSelectionPopupCommandToCommandQueue();
    void addFreeSpinPopupParallelCommandToCommandQueueForDirectFreeSpin();
    void addBonusGamePopupCommandToCommandQueue();
    void addFreeSpinMultiplierUpdaterCommandToCommandQueue();
    void addFreeSpinMultiplierApplierCommandToCommandQueue();
    void addFreeSpinCountUpdaterCommandToCommandQueue();

    // --- Meters ------------------------------------------------------------------------------
    void meterActivateButtonPressed(const std::string& meterName);
    void addMeterAnimationCommandsToCommandQueue();
    void addActivateMeterCommandToCommandQueue();
    void addMeterButtonUpdateCommandToCommandQueue();
    void addMeterButtonTouchTimeoutCommandToCommandQueue();
    void addMeterActivationListenerCommandToCommandQueue();
    void addMeterAwardAnimationCommandToCommandQueue();
    void addMeterBlockingUpdateCommandToCommandQueue();
    void addMeterNonBlockingUpdateCommandToCommandQueue();
    void addMeterFlowCommandToCommandQueue();
    void addMeterUpdateCommandToCommandQueue();
    void addMeterUIHideCommandQueue();
    void addMeterUIShowCommandQueue();

    // --- Rewards, offers and notices --------------------------------------------------------------
    void addPlayerTypeChoicePopupCommandToCommandQueue();
    void addLowCoinsPromotionCommandToCommandQueue();
    void addAchievementsCheckSequenceToCommandQueue();
    void addAchievemnetCompletedCommandToCommandQueue();
    void addAchievemnetCompletePopupCommandToCommandQueue();
    void addLeaderboardNotificationCheckSequenceToCommandQueue();
    void addSpecialOfferCheckSequenceToCommandQueue();
    void addTapTileCommandToCommandQueue();
    void addRiggedSpecialOfferCommandToCommandQueue();

    // --- Read by tests and the scene factory -------------------------------------------------------
    const CommandQueue& getCommandQueue() const { return m_commandQueue; }
    CommandQueue& getCommandQueue() { return m_commandQueue; }
    const GridProvider& getGridProvider() const { return m_gridProvider; }
    HudLayer* getHudLayer() const { return m_hudLayer; }
    PopupLayer* getPopupLayer() const { return m_popupLayer; }
    engine::Layer* getNotificationsLayer() const { return m_notificationsLayer; }
    MeterUIManager& getMeterUIManager() const { return m_meterUIManager; }
    engine::Layer* getTransformAnimationLayer() const { return m_transformAnimationLayer.get(); }
    BannerAdManager& getBannerAdManager() { return m_bannerAdManager; }
    const SceneReplacementData& getSceneReplacementData() const { return m_sceneReplacementData; }
    const std::vector<engine::EventListener*>& getEventListeners() const { return m_eventListeners; }
    JackpotIcon* getJackpotIcon() const { return m_jackpotIcon; }
    int getStarLevelAtSpinStart() const { return m_starLevelAtSpinStart; }
    bool isForcedFreeSpin() const { return m_isForcedFreeSpin; }
    // Handed to the sticky-tile views at the next spin start.
    bool isActiveGameModeChanged() const { return m_isActiveGameModeChanged; }
    // Another level to open once the running sequence reaches its scene change.
    void setSceneReplacementData(const SceneReplacementData& data) { m_sceneReplacementData = data; }

private:
    // The after-spin commands' grid operations, answered by whichever grid layer the provider
    // holds when they are asked (the grid is rebuilt at game-mode changes).
    class CurrentGridLayerOperations : public IGridLayerOperations {
    public:
        explicit CurrentGridLayerOperations(const GridProvider& gridProvider) : m_gridProvider(gridProvider) {}
        engine::Node* getGridLayer() const override;
        engine::FiniteAction* getExpansionAction() override;
        bool isPositionCoveredByStuckSpinItem(const TilePosition& position) const override;
        void displayMysteryTileSpineAnimations(const std::vector<TilePosition>& positions,
                                               const Callback& onEnd) override;
        void replaceNonStackedSpinItemAtPosition(const SimulationTile& tile, const TilePosition& position) override;
        engine::Vec2 getSlotGridWorldPosition() const override;
        void playTransformPositionAnimation(const std::pair<TilePosition, SimulationTile>& positionAndTile,
                                            const PositionCallback& onEnd) override;

    private:
        const GridProvider& m_gridProvider;
    };

    GameScene(const GameSceneCollaborators& collaborators, HudLayer* hudLayer, const GridProvider& gridProvider,
              bool isForcedFreeSpin);
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    static HudLayer* requireHud(HudLayer* hudLayer);
    BannerAdManager::GridShift gridShift();
    // The level's pop-and-drop animations, once its pop-and-drop game modes were checked.
    static const PopAndDropAnimationData& validatedPopAndDropAnimationData(
        const LevelAssetsManager& levelAssetsManager, const PlayerProgressManager& playerProgressManager,
        const BundleManager& bundleManager);

    // Registration with a fixed priority, kept in m_eventListeners.
    void addCustomListener(const char* eventName, int priority, std::function<void(engine::CustomEvent*)> handler);
    void addCreditsUpdatedListener();
    void addPurchaseDoneEventListener();
    void addPopupShownEventListener();
    void addPopupHiddenEventListener();
    void addNewRouteRegisteredEventListener();
    void onPopupHidden(engine::CustomEvent* event);
    void onNewRouteRegistered();
    void refreshJackpotIcon();
    // A popup pauses the jackpot tab's schedules until the last popup is hidden.
    void onJackpotIconPopupShown();
    void onJackpotIconPopupsHidden();
    void removeEventListeners();

    // The next pending transition announced as its type asks (pick, hidden selection, generic
    // transition), then the change that uses up a free spin.
    void addAnnouncedGameModeChangeToCommandQueue();
    // After a bonus game: the rest of the queue gives way to another game-mode change.
    void checkIfTriggerStackIsNotEmpty();
    // One for each bonus game or generic transition, shared with its command.
    std::shared_ptr<IBonusGamePlacer> newBonusGamePlacer();

    void pushFunctionCommand(const std::function<void()>& function, const std::string& name,
                             const CommandConditionPredicate& condition = nullptr);
    bool hasBonusGameMode(int levelIndex) const;
    void payWinOfComputedOutcome();

    CommandQueue m_commandQueue;
    CommandQueuePool m_commandQueuePool;
    GridProvider m_gridProvider;
    HudLayer* m_hudLayer;
    std::shared_ptr<AbstractExperienceManager> m_experienceManager;
    PlayerProgressManager& m_playerProgressManager;
    BundleManager& m_bundleManager;
    Spinner& m_spinner;
    GameOutcomeStorage& m_gameOutcomeStorage;
    AnalyticsCollector& m_analyticsCollector;
    SoundEngine& m_soundEngine;
    std::vector<engine::EventListener*> m_eventListeners;
    GameModeManager& m_gameModeManager;
    const LevelAssetsManager& m_levelAssetsManager;
    RiggingManager& m_riggingManager;
    LeaderboardManager& m_leaderboardManager;
    PlayerActionsManager& m_playerActionsManager;
    const CommandFactory& m_commandFactory;
    std::time_t m_sceneStartTime = 0;
    int m_starLevelAtSpinStart = 0;
    long long m_paidSpinWin = 0;
    SceneReplacementData m_sceneReplacementData;
    JackpotIcon* m_jackpotIcon = nullptr;
    // One double-win offer a spin: set when the offer opens, cleared at the spin start.
    bool m_isX2OfferTaken = false;
    AchievementsManager m_achievementsManager;
    BonusWheelManager m_bonusWheelManager;
    SpecialOfferBadgeManager m_specialOfferBadgeManager;
    TapTileManager& m_tapTileManager;
    RespinManager& m_respinManager;
    PlayerTypeManager& m_playerTypeManager;
    const RTPManager& m_rtpManager;
    LevelRandomAnimationManager& m_levelRandomAnimationManager;
    MeterUIManager& m_meterUIManager;
    const IWonJackpotAmountProvider& m_wonJackpotAmountProvider;
    bool m_isActiveGameModeChanged = true;
    bool m_isForcedFreeSpin;
    BannerAdManager m_bannerAdManager;
    PopupLayer* m_popupLayer = nullptr;
    WinAnimationBuilder m_winAnimationBuilder;
    TriggeredTileAnimationSequenceManager m_triggeredTileAnimationSequenceManager;
    engine::Layer* m_notificationsLayer = nullptr;
    engine::RefPtr<engine::Layer> m_transformAnimationLayer;
    GridChangeManager m_gridChangeManager;
    PopAndDropManager m_popAndDropManager;
    CurrentGridLayerOperations m_gridLayerOperations;
    SpinCycleCommandQueueBuilder m_spinCycleCommandQueueBuilder;
};
