#include "commands/CommandFactory.h"

#include "commands/ActionCommand.h"
#include "commands/DelayBeforeWinAnimationsCommand.h"
#include "commands/FunctionCommand.h"
#include "commands/ParallelCommand.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "level/GameSettingsManager.h"
#include "levelassets/LevelCommonAnimationManager.h"

CommandFactory::CommandFactory(PlayerProgressManager& playerProgressManager, GameOutcomeStorage& gameOutcomeStorage,
                               GameModeManager& gameModeManager, const LevelAssetsManager& levelAssetsManager,
                               const BonusGamesManager& bonusGamesManager,
                               ExternalTriggerManager& externalTriggerManager, SoundEngine& soundEngine,
                               TapTileManager& tapTileManager, RespinManager& respinManager,
                               PlayerTypeManager& playerTypeManager, const RTPManager& rtpManager,
                               MeterUIManager& meterUIManager, MeterDetector& meterDetector, Spinner& spinner,
                               GameSettingsManager& gameSettingsManager,
                               GridAnimationManager& gridAnimationManager,
                               LevelCommonAnimationManager& levelCommonAnimationManager)
    : m_playerProgressManager(playerProgressManager),
      m_gameOutcomeStorage(gameOutcomeStorage),
      m_gameModeManager(gameModeManager),
      m_levelAssetsManager(levelAssetsManager),
      m_bonusGamesManager(bonusGamesManager),
      m_externalTriggerManager(externalTriggerManager),
      m_soundEngine(soundEngine),
      m_tapTileManager(tapTileManager),
      m_respinManager(respinManager),
      m_playerTypeManager(playerTypeManager),
      m_rtpManager(rtpManager),
      m_meterUIManager(meterUIManager),
      m_meterDetector(meterDetector),
      m_spinner(spinner),
      m_predicateProvider(gameModeManager),
      m_gameSettingsManager(gameSettingsManager),
      m_gridAnimationManager(gridAnimationManager),
      m_levelCommonAnimationManager(levelCommonAnimationManager) {}

// --- General purpose ---------------------------------------------------------------------

std::shared_ptr<ActionCommand> CommandFactory::createActionCommand(engine::Node* node, engine::FiniteAction* action,
                                                                   const std::string& name) const {
    auto command = std::make_shared<ActionCommand>(node, action);
    command->setName(name);
    return command;
}

std::shared_ptr<FunctionCommand> CommandFactory::createFunctionCommand(const Function& function,
                                                                       const std::string& name) const {
    auto command = std::make_shared<FunctionCommand>(function);
    command->setName(name);
    return command;
}

std::shared_ptr<ActionCommand> CommandFactory::createDelayedFunctionCommand(float delay, engine::Node* node,
                                                                            const Function& function) const {
    engine::Sequence* sequence =
        engine::Sequence::create(engine::Delay::create(delay), engine::CallFunction::create(function));
    return createActionCommand(node, sequence, "");
}

std::shared_ptr<ParallelCommand> CommandFactory::createParallelCommandForTwoCommands(
    std::shared_ptr<Command> first, std::shared_ptr<Command> second) const {
    return std::make_shared<ParallelCommand>(std::move(first), std::move(second));
}

void CommandFactory::addParallelCommand(const std::shared_ptr<ParallelCommand>& parallel,
                                        std::shared_ptr<Command> command) const {
    parallel->addCommand(std::move(command));
}

// --- Delay before the win presentation ---------------------------------------------------

std::shared_ptr<DelayBeforeWinAnimationsCommand> CommandFactory::createDelayBeforeWinAnimationsCommand(
    engine::Node* node) const {
    const DelayBeforeWinAnimations& setting =
        m_gameSettingsManager.getGameplaySettingsData().delayBeforeWinAnimations;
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
    auto command = createDelayedFunctionCommand(kTransitionInGridUpdateDelay, node, function);
    command->setProcessCondition(m_predicateProvider.getGridUpdateWithTransitionInAnimationPredicate(gridProvider));
    command->setName("gridUpdateWithTransitionInCommand");
    return command;
}

std::shared_ptr<ActionCommand> CommandFactory::createGridUpdateWithTransitionOutCommand(
    const GridProvider& gridProvider, engine::Node* node, const Function& function) const {
    const float delay = 0.5f * m_levelCommonAnimationManager.getTransitionOutAnimationDuration();
    auto command = createDelayedFunctionCommand(delay, node, function);
    command->setProcessCondition(m_predicateProvider.getGridUpdateWithTransitionOutAnimationPredicate(gridProvider));
    command->setName("gridUpdateWithTransitionOutCommand");
    return command;
}

std::shared_ptr<ActionCommand> CommandFactory::createGridUpdateWithHiddenSelectionCommand(
    const GridProvider& gridProvider, float delay, engine::Node* node, const Function& function) const {
    auto command = createDelayedFunctionCommand(delay, node, function);
    command->setProcessCondition(m_predicateProvider.getGridChangePredicateForHiddenSelection(gridProvider));
    return command;
}

std::shared_ptr<ActionCommand> CommandFactory::createGridUpdateWithDirectFreeSpinPopupCommand(
    const GridProvider& gridProvider, engine::Node* node, const Function& function) const {
    auto command = createDelayedFunctionCommand(kDirectFreeSpinPopupGridUpdateDelay, node, function);
    command->setProcessCondition(m_predicateProvider.getGridUpdateWithDirectFreeSpinPopupPredicate(gridProvider));
    command->setName("gridUpdateCommandWithDirectFreeSpinPopupCommand");
    return command;
}

std::shared_ptr<FunctionCommand> CommandFactory::createFunctionCommandWithDirectFreespinPredicate(
    const GridProvider& gridProvider, const Function& function) const {
    auto command = createFunctionCommand(function, "");
    command->setProcessCondition(m_predicateProvider.getGridUpdateWithDirectFreeSpinPopupPredicate(gridProvider));
    command->setName("functionCommandWithDirectFreespinPredicate");
    return command;
}

std::shared_ptr<FunctionCommand> CommandFactory::createFunctionCommandWithTransitionInPredicate(
    const GridProvider& gridProvider, const Function& function) const {
    auto command = createFunctionCommand(function, "");
    command->setProcessCondition(m_predicateProvider.getGridUpdateWithTransitionInAnimationPredicate(gridProvider));
    command->setName("functionCommandWithTransitionInPredicate");
    return command;
}

std::shared_ptr<FunctionCommand> CommandFactory::createFunctionCommandWithTransitionOutPredicate(
    const GridProvider& gridProvider, const Function& function) const {
    auto command = createFunctionCommand(function, "");
    command->setProcessCondition(m_predicateProvider.getGridUpdateWithTransitionOutAnimationPredicate(gridProvider));
    command->setName("functionCommandWithTransitionOutPredicate");
    return command;
}
