#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "commands/CommandFactoryCollaborators.h"
#include "commands/CommandPredicateProvider.h"
#include "commonui/CollectPopup.h"
#include "store/SpecialOfferType.h"

class ActionCommand;
class BonusGamesManager;
class Command;
class DelayBeforeWinAnimationsCommand;
class ExternalTriggerManager;
class FunctionCommand;
class GameModeManager;
class GameOutcomeStorage;
class GameSettingsManager;
class GridAnimationManager;
class FivePlusOfKindCommand;
class GridProvider;
class HudLayer;
class IGridLayerOperations;
class IWinAnimationBuilder;
class MysteryCommand;
class PopAndDropCommand;
class PopAndDropManager;
class ShowOnLoadLevelPlacementCommand;
class SpinCycleCommand;
class SpinCycleCommandQueueBuilder;
class SpinCycleRunnerCommand;
class TransformCommand;
class TransitionInAnimationCommand;
class TransitionOutAnimationCommand;
class TriggeredTileAnimationCommand;
class TriggeredTileAnimationSequenceManager;
class UpdatePlayerBetAfterLevelUpCommand;
class WinCycleAnimationCommand;
class LevelAssetsManager;
class LevelCommonAnimationManager;
class MeterDetector;
class MeterUIManager;
class ParallelCommand;
class PlayerProgressManager;
class PlayerTypeManager;
class RTPManager;
class RespinManager;
class SoundEngine;
class Spinner;
class TapTileManager;
// Celebrations, popups, promotions, placements and achievements
class AchievementCompletePopupCommand;
class AchievementCompletedCommand;
class AchievementsManager;
class BigWinCommand;
class BonusGamePopupCommand;
class CollectPopupCommand;
class FreeSpinPopupCommand;
class GameModeEndedPopupCommand;
class HiddenSelectionPopupCommand;
class InvalidPopupCommand;
class JackpotWinCommand;
class LevelUpCommand;
class LowCoinsPromotionCommand;
class PlacementSequenceCommand;
class PlayerTypeChoicePopupCommand;
class RiggedSpecialOfferCommand;
class RiggingManager;
class SpecialOfferBadgeManager;
class SpecialOfferFreeSpinMultiplierCommand;

namespace engine {
class FiniteAction;
class Node;
}  // namespace engine

// Game modes, bonus games, meters and tap-a-tile.
class BonusGameCommand;
class ExternalTriggerCommand;
struct GameModeOptionViewData;
class GenericTransitionPopupCommand;
class IBonusGamePlacer;
class LevelOppeningAnimationStarterCommand;
class LevelTriggerAnimationStarterCommand;
class MeterActivateButtonUpdateCommand;
class MeterActivationListenerCommand;
class MeterAwardAnimationCommand;
class MeterButtonTouchTimeoutCommand;
class MeterConfigData;
class MeterUIFlowCommand;
class MeterUIHideCommand;
class MeterUIShowCommand;
class MeterUIUpdateCommand;
class Module2xTriggerCommand;
class PickAGameModeCommand;
class ReelBgAndFreeSpinPanelCommand;
class TapTileCommand;

// The one place where the game scene's commands are built. Each create function builds one new
// command, gives it its debug name and, for the conditional ones, its start condition; nothing
// is started, queued or given a completion callback, and the factory keeps nothing of what it
// built. Whoever queues a command decides whether it is cancellable (the delay before win
// animations takes it from the settings).
//
// Every manager is held by reference and must outlive the factory; values are read when a
// command is built, never cached. Start conditions refer to the factory's predicate provider, so
// the factory outlives the commands it built.
class CommandFactory {
public:
    using Function = std::function<void()>;

    explicit CommandFactory(const CommandFactoryCollaborators& collaborators);
    CommandFactory(const CommandFactory&) = delete;
    CommandFactory& operator=(const CommandFactory&) = delete;

    // --- General purpose -----------------------------------------------------------------
    std::shared_ptr<ActionCommand> createActionCommand(engine::Node* node, engine::FiniteAction* action,
                                                       const std::string& name) const;
    std::shared_ptr<FunctionCommand> createFunctionCommand(const Function& function, const std::string& name) const;
    // Calls the function after the delay, then completes; unnamed.
    std::shared_ptr<ActionCommand> createDelayedFunctionCommand(float delay, engine::Node* node,
                                                                const Function& function) const;
    std::shared_ptr<ParallelCommand> createParallelCommandForTwoCommands(std::shared_ptr<Command> first,
                                                                         std::shared_ptr<Command> second) const;
    void addParallelCommand(const std::shared_ptr<ParallelCommand>& parallel, std::shared_ptr<Command> command) const;

    // --- Delay before the win presentation -----------------------------------------------
    std::shared_ptr<DelayBeforeWinAnimationsCommand> createDelayBeforeWinAnimationsCommand(engine::Node* node) const;

    // --- Grid updates and function calls around game-mode changes ------------------------
    // Each runs only when its condition holds when it starts; otherwise it is skipped.
    std::shared_ptr<ActionCommand> createGridUpdateWithTransitionInCommand(const GridProvider& gridProvider,
                                                                           engine::Node* node,
                                                                           const Function& function) const;
    // Halfway through the transition-out animation.
    std::shared_ptr<ActionCommand> createGridUpdateWithTransitionOutCommand(const GridProvider& gridProvider,
                                                                            engine::Node* node,
                                                                            const Function& function) const;
    std::shared_ptr<ActionCommand> createGridUpdateWithHiddenSelectionCommand(const GridProvider& gridProvider,
                                                                              float delay, engine::Node* node,
                                                                              const Function& function) const;
    std::shared_ptr<ActionCommand> createGridUpdateWithDirectFreeSpinPopupCommand(const GridProvider& gridProvider,
                                                                                  engine::Node* node,
                                                                                  const Function& function) const;
    std::shared_ptr<FunctionCommand> createFunctionCommandWithDirectFreespinPredicate(
        const GridProvider& gridProvider, const Function& function) const;
    std::shared_ptr<FunctionCommand> createFunctionCommandWithTransitionInPredicate(const GridProvider& gridProvider,
                                                                                    const Function& function) const;
    std::shared_ptr<FunctionCommand> createFunctionCommandWithTransitionOutPredicate(const GridProvider& gridProvider,
                                                                                     const Function& function) const;

    // --- Spin cycle and grid animations ------------------------------------------------------
    std::shared_ptr<SpinCycleRunnerCommand> createSpinCycleRunnerCommand(IWinAnimationBuilder& winAnimationBuilder,
                                                                         SpinCycleCommandQueueBuilder& queueBuilder,
                                                                         PopAndDropManager& popAndDropManager,
                                                                         HudLayer* hudLayer) const;
    std::shared_ptr<SpinCycleCommand> createSpinCycleCommand(IWinAnimationBuilder& winAnimationBuilder,
                                                             SpinCycleCommandQueueBuilder& queueBuilder) const;
    std::shared_ptr<PopAndDropCommand> createPopAndDropCommand(PopAndDropManager& popAndDropManager) const;
    std::shared_ptr<WinCycleAnimationCommand> createWinCycleAnimationCommand(
        engine::Node* node, IWinAnimationBuilder& winAnimationBuilder) const;
    // The grid layer's operations come through `gridLayer`, which must outlive the command.
    std::shared_ptr<MysteryCommand> createMysteryCommand(const GridProvider& gridProvider,
                                                         IGridLayerOperations& gridLayer) const;
    // Reads the current level's transform animations and the grid's animation scale now.
    std::shared_ptr<TransformCommand> createTransformCommand(const GridProvider& gridProvider, engine::Node* layer,
                                                             IGridLayerOperations& gridLayer) const;
    std::shared_ptr<TriggeredTileAnimationCommand> createTriggeredTileAnimationsCommand(
        TriggeredTileAnimationSequenceManager& sequenceManager) const;
    std::shared_ptr<TransitionInAnimationCommand> createTransitionInAnimationCommand(
        const GridProvider& gridProvider) const;
    std::shared_ptr<TransitionOutAnimationCommand> createTransitionOutAnimationCommand(
        const GridProvider& gridProvider) const;
    std::shared_ptr<FunctionCommand> createLevelBackgroundLoopingAnimationCommand(const std::string& name) const;
    std::shared_ptr<FunctionCommand> createLevelBackgroundLoopingAnimationCommandWithPredicate(
        const GridProvider& gridProvider) const;

    // --- Celebrations, level-up and level opening -------------------------------------------
    std::shared_ptr<FivePlusOfKindCommand> createFivePlusOfKindCommand() const;
    std::shared_ptr<UpdatePlayerBetAfterLevelUpCommand> createUpdatePlayerBetAfterLevelUpCommand(
        HudLayer* hudLayer) const;
    std::shared_ptr<ShowOnLoadLevelPlacementCommand> createOnLevelLoadPlacementCommand(HudLayer* hudLayer) const;

    // --- Game modes, bonus games, meters and tap-a-tile ----------------------------------------
    std::shared_ptr<LevelOppeningAnimationStarterCommand> createLevelOppeningAnimationStarterCommand() const;
    std::shared_ptr<LevelTriggerAnimationStarterCommand> createLevelTriggerAnimationStarterCommand() const;
    std::shared_ptr<GenericTransitionPopupCommand> createGenericTransitionPopupCommand(
        const std::shared_ptr<IBonusGamePlacer>& placer) const;
    std::shared_ptr<BonusGameCommand> createBonusGameCommand(const std::shared_ptr<IBonusGamePlacer>& placer) const;
    // Trigger tile id → game mode name → card view; must outlive the command.
    std::shared_ptr<PickAGameModeCommand> createPickAGameModeCommand(
        const std::map<int, std::map<std::string, GameModeOptionViewData>>& optionViews) const;
    // Offers the waiting external trigger; `callback` gets its level when the player accepts.
    std::shared_ptr<ExternalTriggerCommand> createExternalTriggerCommand(
        const std::function<void(int levelIndex)>& callback) const;
    // While the next spin starts by itself: `value` seconds for a press of the double-win button;
    // `callback` gets the double-win result, `layer` hosts the double-win game.
    std::shared_ptr<Module2xTriggerCommand> create2xTriggerCommand(const std::function<void(int64_t amount)>& callback,
                                                                   HudLayer* hudLayer, engine::Node* layer,
                                                                   float value) const;
    std::shared_ptr<ReelBgAndFreeSpinPanelCommand> createReelBgAndFreeSpinPanelCommand(
        HudLayer* hudLayer, const GridProvider& gridProvider, bool flag) const;
    // Only when a free-spin mode starts or resumes.
    std::shared_ptr<ReelBgAndFreeSpinPanelCommand> createReelBgAndFreeSpinPanelCommandForFreeSpinGameMode(
        HudLayer* hudLayer, const GridProvider& gridProvider) const;
    // Only when a free-spin mode ends or is paused.
    std::shared_ptr<ReelBgAndFreeSpinPanelCommand> createReelBgAndFreeSpinPanelCommandForDefaultGameMode(
        HudLayer* hudLayer, const GridProvider& gridProvider) const;
    // Only when no grid update is due; takes the grid provider's copy for that now.
    std::shared_ptr<TapTileCommand> createTapTileCommand(GridProvider& gridProvider, HudLayer* hudLayer,
                                                         RespinManager& respinManager) const;
    std::shared_ptr<MeterUIShowCommand> createMeterUIShowCommand(GridProvider& gridProvider) const;
    // Only when a game mode with meters starts or resumes.
    std::shared_ptr<MeterUIShowCommand> createMeterUIShowCommandOnGameModeChange(GridProvider& gridProvider) const;
    // Only when the active game mode has meters.
    std::shared_ptr<MeterUIShowCommand> createMeterUIShowCommandOnLevelOpen(GridProvider& gridProvider) const;
    std::shared_ptr<MeterUIHideCommand> createMeterUIHideCommand() const;
    // The configurations (by game mode name) must outlive the command; only with meters.
    std::shared_ptr<MeterUIUpdateCommand> createMeterUpdateCommand(
        const std::map<std::string, MeterConfigData>& meterConfigs) const;
    // Takes the spin's meter tiles now; only with meters.
    std::shared_ptr<MeterUIFlowCommand> createMeterUIFlowCommand(const GridProvider& gridProvider) const;
    std::shared_ptr<MeterAwardAnimationCommand> createMeterAwardAnimationCommand(
        const GridProvider& gridProvider) const;
    // The configurations (by game mode name) must outlive the command.
    std::shared_ptr<MeterActivateButtonUpdateCommand> createMeterActivateButtonUpdateCommand(
        const std::map<std::string, MeterConfigData>& meterConfigs) const;
    std::shared_ptr<MeterButtonTouchTimeoutCommand> createMeterButtonTouchTimeoutCommand(engine::Node* node) const;
    std::shared_ptr<MeterActivationListenerCommand> createMeterActivationListenerCommand() const;

    // --- Celebrations, popups, promotions, placements and achievements ---------------------
    std::shared_ptr<BigWinCommand> createBigWinCommand() const;
    std::shared_ptr<JackpotWinCommand> createJackpotWinCommand(int jackpotId, long long amount) const;
    // `collectCallback` runs when the player collects the bonus, `levelCallback` with the
    // unlocked game when the player chose to open it.
    std::shared_ptr<LevelUpCommand> createLevelUpCommand(int starsBeforeSpin, Function collectCallback,
                                                         const std::function<void(int)>& levelCallback) const;
    // `channelName` and `routeId` name the reward route the popup pays.
    std::shared_ptr<CollectPopupCommand> createCollectPopupCommand(PlayerProgressManager& playerProgressManager,
                                                                   const std::string& channelName,
                                                                   const std::string& routeId,
                                                                   const CollectPopup::PopupData& popupData) const;
    std::shared_ptr<InvalidPopupCommand> createInvalidPopupCommand(const std::string& channelName,
                                                                   const std::string& routeId) const;
    std::shared_ptr<BonusGamePopupCommand> createBonusGamePopupCommand() const;
    // Direct: the free-spin mode this spin starts or resumes; otherwise the pending hidden
    // selection. Unnamed.
    std::shared_ptr<FreeSpinPopupCommand> createFreeSpinPopupCommand(bool direct) const;
    // Starting: the mode this spin starts or resumes; otherwise the mode that ended.
    std::shared_ptr<GameModeEndedPopupCommand> createGameModeEndedPopupCommand(bool starting,
                                                                               HudLayer* hudLayer) const;
    std::shared_ptr<HiddenSelectionPopupCommand> createHiddenSelectionPopupCommand() const;
    std::shared_ptr<SpecialOfferFreeSpinMultiplierCommand> createSpecialOfferFreeSpinMultiplierCommand(
        SpecialOfferBadgeManager& badgeManager) const;
    std::shared_ptr<LowCoinsPromotionCommand> createLowCoinsPromotionCommand() const;
    std::shared_ptr<RiggedSpecialOfferCommand> createRiggedSpecialOfferCommand(RiggingManager& riggingManager,
                                                                               SpecialOfferType offerType) const;
    std::shared_ptr<PlacementSequenceCommand> createPlacementSequenceCommand(const std::string& placementKey,
                                                                             const std::string& name) const;
    std::shared_ptr<AchievementCompletedCommand> createAchievementCompletedCommand(
        AchievementsManager& achievementsManager) const;
    std::shared_ptr<AchievementCompletePopupCommand> createAchievementCompletePopupCommand(
        AchievementsManager& achievementsManager, HudLayer* hudLayer) const;
    std::shared_ptr<PlayerTypeChoicePopupCommand> createPlayerTypeChoicePopupCommand() const;

    const CommandPredicateProvider& getPredicateProvider() const { return m_predicateProvider; }

    static constexpr float kTransitionInGridUpdateDelay = 0.5f;
    static constexpr float kDirectFreeSpinPopupGridUpdateDelay = 1.0f;

private:
    PlayerProgressManager& m_playerProgressManager;
    GameOutcomeStorage& m_gameOutcomeStorage;
    GameModeManager& m_gameModeManager;
    const LevelAssetsManager& m_levelAssetsManager;
    const BonusGamesManager& m_bonusGamesManager;
    ExternalTriggerManager& m_externalTriggerManager;
    SoundEngine& m_soundEngine;
    TapTileManager& m_tapTileManager;
    RespinManager& m_respinManager;
    PlayerTypeManager& m_playerTypeManager;
    const RTPManager& m_rtpManager;
    MeterUIManager& m_meterUIManager;
    MeterDetector& m_meterDetector;
    Spinner& m_spinner;
    CommandPredicateProvider m_predicateProvider;
    GameSettingsManager& m_gameSettingsManager;
    GridAnimationManager& m_gridAnimationManager;
    LevelCommonAnimationManager& m_levelCommonAnimationManager;
};
