/*
 * Turns the scene's managers and the caller's arguments into ready-to-queue commands. The plain
 * builders at the top are reused further down: a delayed function call is an action command around
 * a two-step sequence, and the grid updates are delayed calls with a condition added. Every
 * condition set here comes from m_predicateProvider and is evaluated in Command::start, not while
 * building, so a command whose condition is false still fires its completion callback and the
 * queue moves on. Settings, durations and level assets, in contrast, are read at build time, so
 * when a create function is called matters.
 */
#include "commands/CommandFactory.h"

#include "commands/ActionCommand.h"
#include "commands/DelayBeforeWinAnimationsCommand.h"
#include "commands/FunctionCommand.h"
#include "commands/ParallelCommand.h"
#include "commands/features/FivePlusOfKindCommand.h"
#include "commands/features/MysteryCommand.h"
#include "commands/features/ShowOnLoadLevelPlacementCommand.h"
#include "commands/features/TransformCommand.h"
#include "commands/features/TransitionInAnimationCommand.h"
#include "commands/features/TransitionOutAnimationCommand.h"
#include "commands/features/TriggeredTileAnimationCommand.h"
#include "commands/features/UpdatePlayerBetAfterLevelUpCommand.h"
#include "commands/spincycle/PopAndDropCommand.h"
#include "commands/spincycle/SpinCycleCommand.h"
#include "commands/spincycle/SpinCycleRunnerCommand.h"
#include "commands/spincycle/WinCycleAnimationCommand.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "level/settings/GameSettingsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "levelassets/GridAnimationManager.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/LevelCommonAnimationManager.h"
#include "spin/Spinner.h"

// Binds references and makes the predicate provider. Members are initialised in the order the
// header declares them, whatever this list says, so keep both in step when adding one. The
// provider takes the game mode manager from the collaborators rather than from m_gameModeManager,
// so it does not depend on that order.
CommandFactory::CommandFactory(const CommandFactoryCollaborators& collaborators)
    : m_playerProgressManager(collaborators.playerProgressManager),
      m_gameOutcomeStorage(collaborators.gameOutcomeStorage),
      m_gameModeManager(collaborators.gameModeManager),
      m_levelAssetsManager(collaborators.levelAssetsManager),
      m_bonusGamesManager(collaborators.bonusGamesManager),
      m_externalTriggerManager(collaborators.externalTriggerManager),
      m_soundEngine(collaborators.soundEngine),
      m_tapTileManager(collaborators.tapTileManager),
      m_respinManager(collaborators.respinManager),
      m_playerTypeManager(collaborators.playerTypeManager),
      m_rtpManager(collaborators.rtpManager),
      m_meterUIManager(collaborators.meterUIManager),
      m_meterDetector(collaborators.meterDetector),
      m_spinner(collaborators.spinner),
      m_predicateProvider(collaborators.gameModeManager),
      m_gameSettingsManager(collaborators.gameSettingsManager),
      m_gridAnimationManager(collaborators.gridAnimationManager),
      m_levelCommonAnimationManager(collaborators.levelCommonAnimationManager) {}

// --- General purpose ---------------------------------------------------------------------

std::shared_ptr<ActionCommand> CommandFactory::createActionCommand(engine::Node* node, engine::FiniteAction* action,
                                                                   const std::string& name) const {
    // The command keeps its own references to the node and the action, so the caller need not hold
    // the action until the command starts.
    auto command = std::make_shared<ActionCommand>(node, action);
    command->setName(name);
    return command;
}

std::shared_ptr<FunctionCommand> CommandFactory::createFunctionCommand(const Function& function,
                                                                       const std::string& name) const {
    // The function must not be empty: calling an empty std::function throws
    // std::bad_function_call, and nothing here tests for it.
    auto command = std::make_shared<FunctionCommand>(function);
    command->setName(name);
    return command;
}

std::shared_ptr<ActionCommand> CommandFactory::createDelayedFunctionCommand(float delay, engine::Node* node,
                                                                            const Function& function) const {
    // The call is the last step of the sequence and the command completes when the sequence ends,
    // so the function has run before the completion callback fires. Cancelling or destroying the
    // command during the delay stops the sequence, and the function is then not called at all.
    engine::Sequence* sequence =
        engine::Sequence::create(engine::Delay::create(delay), engine::CallFunction::create(function));
    return createActionCommand(node, sequence, "");
}

std::shared_ptr<ParallelCommand> CommandFactory::createParallelCommandForTwoCommands(
    std::shared_ptr<Command> first, std::shared_ptr<Command> second) const {
    // Both pointers were taken by value, so moving them hands over the factory's references
    // without touching the counts again. A caller that passed a copy still shares the command.
    return std::make_shared<ParallelCommand>(std::move(first), std::move(second));
}

void CommandFactory::addParallelCommand(const std::shared_ptr<ParallelCommand>& parallel,
                                        std::shared_ptr<Command> command) const {
    // Changes only the given parallel command, not the factory. The pointer is dereferenced
    // without a test, so it must not be null.
    parallel->addCommand(std::move(command));
}

// --- Delay before the win presentation ---------------------------------------------------

std::shared_ptr<DelayBeforeWinAnimationsCommand> CommandFactory::createDelayBeforeWinAnimationsCommand(
    engine::Node* node) const {
    // Both the duration and the cancel flag come from the settings as they are now; a change after
    // this call does not reach a command already built.
    const DelayBeforeWinAnimations& setting =
        m_gameSettingsManager.getGameplaySettingsData().delayBeforeWinAnimations;
    // A command starts out non-cancellable, and Command::cancel asserts on that flag, so without
    // the setting the delay runs to its end.
    auto command = std::make_shared<DelayBeforeWinAnimationsCommand>(node, engine::Delay::create(setting.duration));
    // When the setting allows it, a cancel of the queue drops the delay at once.
    command->setCancellable(setting.isCancelable);
    command->setName("delayAnimationsCommand");
    return command;
}

// --- Grid updates and function calls around game-mode changes ----------------------------

std::shared_ptr<ActionCommand> CommandFactory::createGridUpdateWithTransitionInCommand(const GridProvider& gridProvider,
                                                                                       engine::Node* node,
                                                                                       const Function& function) const {
    // The condition replaces the always-true default and covers the delay too: if it is false at
    // the start, neither the 0.5 delay nor the function runs, and the queue goes on at once.
    auto command = createDelayedFunctionCommand(kTransitionInGridUpdateDelay, node, function);
    command->setProcessCondition(m_predicateProvider.getGridUpdateWithTransitionInAnimationPredicate(gridProvider));
    command->setName("gridUpdateWithTransitionInCommand");
    return command;
}

std::shared_ptr<ActionCommand> CommandFactory::createGridUpdateWithTransitionOutCommand(
    const GridProvider& gridProvider, engine::Node* node, const Function& function) const {
    // A transition of 3.0 gives a delay of 1.5. This is the middle of the animation only if this
    // command and the animation start together, and the duration is the one known now, not at the
    // start.
    const float delay = 0.5f * m_levelCommonAnimationManager.getTransitionOutAnimationDuration();
    auto command = createDelayedFunctionCommand(delay, node, function);
    command->setProcessCondition(m_predicateProvider.getGridUpdateWithTransitionOutAnimationPredicate(gridProvider));
    command->setName("gridUpdateWithTransitionOutCommand");
    return command;
}

std::shared_ptr<ActionCommand> CommandFactory::createGridUpdateWithHiddenSelectionCommand(
    const GridProvider& gridProvider, float delay, engine::Node* node, const Function& function) const {
    // Unlike the other grid updates, the delay is the caller's choice, and no name is set, so a
    // caller that wants one in its diagnostics must set it.
    auto command = createDelayedFunctionCommand(delay, node, function);
    command->setProcessCondition(m_predicateProvider.getGridChangePredicateForHiddenSelection(gridProvider));
    return command;
}

std::shared_ptr<ActionCommand> CommandFactory::createGridUpdateWithDirectFreeSpinPopupCommand(
    const GridProvider& gridProvider, engine::Node* node, const Function& function) const {
    // The fixed delay of 1.0 counts from the start of this command, and only when the condition
    // holds at that moment.
    auto command = createDelayedFunctionCommand(kDirectFreeSpinPopupGridUpdateDelay, node, function);
    command->setProcessCondition(m_predicateProvider.getGridUpdateWithDirectFreeSpinPopupPredicate(gridProvider));
    command->setName("gridUpdateCommandWithDirectFreeSpinPopupCommand");
    return command;
}

std::shared_ptr<FunctionCommand> CommandFactory::createFunctionCommandWithDirectFreespinPredicate(
    const GridProvider& gridProvider, const Function& function) const {
    // Shares its predicate with the delayed grid update for the direct free-spin popup but has no
    // delay of its own. Each command asks the predicate at its own start, so the two agree only
    // while the answer stays the same between them.
    auto command = createFunctionCommand(function, "");
    command->setProcessCondition(m_predicateProvider.getGridUpdateWithDirectFreeSpinPopupPredicate(gridProvider));
    command->setName("functionCommandWithDirectFreespinPredicate");
    return command;
}

std::shared_ptr<FunctionCommand> CommandFactory::createFunctionCommandWithTransitionInPredicate(
    const GridProvider& gridProvider, const Function& function) const {
    // Uses the predicate of the grid update, not the one that guards the transition-in animation
    // itself. Change it together with createGridUpdateWithTransitionInCommand if the two are to
    // keep running under the same condition.
    auto command = createFunctionCommand(function, "");
    command->setProcessCondition(m_predicateProvider.getGridUpdateWithTransitionInAnimationPredicate(gridProvider));
    command->setName("functionCommandWithTransitionInPredicate");
    return command;
}

std::shared_ptr<FunctionCommand> CommandFactory::createFunctionCommandWithTransitionOutPredicate(
    const GridProvider& gridProvider, const Function& function) const {
    // As with transition-in, this follows the grid update's predicate, not the one
    // createTransitionOutAnimationCommand uses.
    auto command = createFunctionCommand(function, "");
    command->setProcessCondition(m_predicateProvider.getGridUpdateWithTransitionOutAnimationPredicate(gridProvider));
    command->setName("functionCommandWithTransitionOutPredicate");
    return command;
}

// --- Spin cycle and grid animations ------------------------------------------------------

namespace {

// Lets a command be built and named in one expression. It returns the concrete type rather than a
// Command pointer, so callers can return it directly or go on to set a condition. T must have
// setName, and the pointer must not be null; the callers below pass a fresh make_shared result.
template <class T>
std::shared_ptr<T> named(std::shared_ptr<T> command, const char* name) {
    command->setName(name);
    return command;
}

}  // namespace

std::shared_ptr<SpinCycleRunnerCommand> CommandFactory::createSpinCycleRunnerCommand(
    IWinAnimationBuilder& winAnimationBuilder, SpinCycleCommandQueueBuilder& queueBuilder,
    PopAndDropManager& popAndDropManager, HudLayer* hudLayer) const {
    // The command receives the factory itself, as a pointer to const because this method is const,
    // so the factory must outlive it.
    return named(std::make_shared<SpinCycleRunnerCommand>(this, winAnimationBuilder, queueBuilder, popAndDropManager,
                                                          hudLayer),
                 "SpinCycleRunnerCommand");
}

std::shared_ptr<SpinCycleCommand> CommandFactory::createSpinCycleCommand(
    IWinAnimationBuilder& winAnimationBuilder, SpinCycleCommandQueueBuilder& queueBuilder) const {
    // Gets the factory pointer as well, with the same lifetime rule as the runner command.
    return named(std::make_shared<SpinCycleCommand>(this, winAnimationBuilder, queueBuilder), "SpinCycleCommand");
}

std::shared_ptr<PopAndDropCommand> CommandFactory::createPopAndDropCommand(PopAndDropManager& popAndDropManager) const {
    return named(std::make_shared<PopAndDropCommand>(popAndDropManager), "PopAndDropCommand");
}

std::shared_ptr<WinCycleAnimationCommand> CommandFactory::createWinCycleAnimationCommand(
    engine::Node* node, IWinAnimationBuilder& winAnimationBuilder) const {
    return named(std::make_shared<WinCycleAnimationCommand>(node, winAnimationBuilder), "winCycleAnimationCommand");
}

std::shared_ptr<MysteryCommand> CommandFactory::createMysteryCommand(const GridProvider& gridProvider,
                                                                     IGridLayerOperations& gridLayer) const {
    // The state container is fetched from the spinner now, at build time, not when the command
    // starts.
    return named(std::make_shared<MysteryCommand>(gridProvider, m_spinner.getSpinnerStateContainer(), gridLayer),
                 "mysteryCommand");
}

std::shared_ptr<TransformCommand> CommandFactory::createTransformCommand(const GridProvider& gridProvider,
                                                                         engine::Node* layer,
                                                                         IGridLayerOperations& gridLayer) const {
    // The level index is looked up here, once: a command built while the index is 4 is given the
    // assets of level 4 even if the index changes before it starts. Build it after a level change,
    // not before.
    const LevelAssetsData& assets = m_levelAssetsManager.getLevelAssetsData(m_playerProgressManager.currentLevelIndex);
    return named(std::make_shared<TransformCommand>(
                     gridProvider, m_spinner.getSpinnerStateContainer(), layer, m_soundEngine,
                     assets.levelWideTransformAnimation, assets.transformPositionAnimation,
                     assets.transformIntoGridAnimationData, assets.transformerTileIntoGridAnimationData,
                     m_gridAnimationManager.getAnimationScale(), gridLayer),
                 "transformCommand");
}

std::shared_ptr<TriggeredTileAnimationCommand> CommandFactory::createTriggeredTileAnimationsCommand(
    TriggeredTileAnimationSequenceManager& sequenceManager) const {
    return named(std::make_shared<TriggeredTileAnimationCommand>(sequenceManager), "TriggeredTileAnimationsCommand");
}

std::shared_ptr<TransitionInAnimationCommand> CommandFactory::createTransitionInAnimationCommand(
    const GridProvider& gridProvider) const {
    auto command = named(std::make_shared<TransitionInAnimationCommand>(m_levelCommonAnimationManager),
                         "TransitionInAnimationCommand");
    // Decides whether the animation plays at all. This predicate is separate from the one on the
    // grid update with transition-in, so a change to one does not carry over to the other.
    command->setProcessCondition(m_predicateProvider.getTransitionInPredicate(gridProvider));
    return command;
}

std::shared_ptr<TransitionOutAnimationCommand> CommandFactory::createTransitionOutAnimationCommand(
    const GridProvider& gridProvider) const {
    auto command = named(std::make_shared<TransitionOutAnimationCommand>(m_levelCommonAnimationManager),
                         "TransitionOutAnimationCommand");
    // When this is false at the start, the animation is skipped and the completion callback still
    // fires, so commands queued behind it are not held up.
    command->setProcessCondition(m_predicateProvider.getTransitionOutPredicate(gridProvider));
    return command;
}

std::shared_ptr<FunctionCommand> CommandFactory::createLevelBackgroundLoopingAnimationCommand(
    const std::string& name) const {
    // The lambda captures the address of the manager that the reference member stands for, not
    // this, so the call itself depends on the manager's lifetime and not on the factory's.
    return createFunctionCommand(
        [animations = &m_levelCommonAnimationManager] { animations->startBackgroundLoopingAnimation(); }, name);
}

std::shared_ptr<FunctionCommand> CommandFactory::createLevelBackgroundLoopingAnimationCommandWithPredicate(
    const GridProvider& gridProvider) const {
    auto command = createLevelBackgroundLoopingAnimationCommand("backgroundAnimationStarterCommandWithPredicate");
    // Adds a condition to the plain version, so this command, unlike that one, also needs the
    // factory's predicate provider alive when it starts.
    command->setProcessCondition(m_predicateProvider.getGridUpdatePredicate(gridProvider));
    return command;
}

// --- Celebrations, level-up and level opening ----------------------------------------------

std::shared_ptr<FivePlusOfKindCommand> CommandFactory::createFivePlusOfKindCommand() const {
    // Passes the storage itself, not an outcome read from it now, so building the command early
    // does not fix a result here.
    return named(std::make_shared<FivePlusOfKindCommand>(m_gameOutcomeStorage), "FivePlusOfKindCommand");
}

std::shared_ptr<UpdatePlayerBetAfterLevelUpCommand> CommandFactory::createUpdatePlayerBetAfterLevelUpCommand(
    HudLayer* hudLayer) const {
    // The managers and the HUD layer are handed on as they are; no bet or level is read while
    // building.
    return named(std::make_shared<UpdatePlayerBetAfterLevelUpCommand>(m_playerProgressManager, hudLayer,
                                                                      m_gameModeManager),
                 "UpdatePlayerBetAfterLevelUpCommand");
}

std::shared_ptr<ShowOnLoadLevelPlacementCommand> CommandFactory::createOnLevelLoadPlacementCommand(
    HudLayer* hudLayer) const {
    // The HUD layer is a plain pointer that the factory neither tests nor keeps, so its validity
    // is up to the caller.
    return named(std::make_shared<ShowOnLoadLevelPlacementCommand>(hudLayer), "ShowOnLoadLevelPlacementCommand");
}
