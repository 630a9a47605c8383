// The create functions of the game-mode, bonus game, level animation, meter and tap-a-tile
// commands.
#include "commands/CommandFactory.h"

#include "commands/gamemodes/ExternalTriggerCommand.h"
#include "commands/gamemodes/LevelOppeningAnimationStarterCommand.h"
#include "commands/gamemodes/LevelTriggerAnimationStarterCommand.h"
#include "commands/meters/MeterActivateButtonUpdateCommand.h"
#include "commands/meters/MeterActivationListenerCommand.h"
#include "commands/meters/MeterAwardAnimationCommand.h"
#include "commands/meters/MeterButtonTouchTimeoutCommand.h"
#include "commands/meters/MeterUIFlowCommand.h"
#include "commands/meters/MeterUIHideCommand.h"
#include "commands/meters/MeterUIShowCommand.h"
#include "commands/meters/MeterUIUpdateCommand.h"
#include "hud/meters/MeterConfigData.h"
#include "spin/Spinner.h"
#include "spin/meters/MeterDetector.h"
#include "spin/spinner/SpinnerStateContainer.h"

// --- Level animations and external triggers ----------------------------------------------

std::shared_ptr<LevelOppeningAnimationStarterCommand> CommandFactory::createLevelOppeningAnimationStarterCommand()
    const {
    auto command = std::make_shared<LevelOppeningAnimationStarterCommand>(m_levelCommonAnimationManager);
    command->setName("startLevelOppeningAnimationCommand");
    return command;
}

std::shared_ptr<LevelTriggerAnimationStarterCommand> CommandFactory::createLevelTriggerAnimationStarterCommand()
    const {
    auto command = std::make_shared<LevelTriggerAnimationStarterCommand>(m_levelCommonAnimationManager);
    command->setName("LevelTriggerAnimationStarterCommand");
    return command;
}

std::shared_ptr<ExternalTriggerCommand> CommandFactory::createExternalTriggerCommand(
    const std::function<void(int levelIndex)>& callback) const {
    auto command = std::make_shared<ExternalTriggerCommand>(m_externalTriggerManager, callback);
    command->setName("ExternalTriggerCommand");
    return command;
}

// --- Meters --------------------------------------------------------------------------------

std::shared_ptr<MeterUIShowCommand> CommandFactory::createMeterUIShowCommand(GridProvider& gridProvider) const {
    auto command = std::make_shared<MeterUIShowCommand>(m_meterDetector, m_meterUIManager, gridProvider);
    command->setName("MeterUIShowCommand");
    return command;
}

std::shared_ptr<MeterUIShowCommand> CommandFactory::createMeterUIShowCommandOnGameModeChange(
    GridProvider& gridProvider) const {
    auto command = createMeterUIShowCommand(gridProvider);
    command->setProcessCondition(m_predicateProvider.getChangeToMeterGameModePredicate());
    return command;
}

std::shared_ptr<MeterUIShowCommand> CommandFactory::createMeterUIShowCommandOnLevelOpen(
    GridProvider& gridProvider) const {
    auto command = createMeterUIShowCommand(gridProvider);
    command->setProcessCondition(m_predicateProvider.getHasGameModeMeterPropertyPredicate());
    return command;
}

std::shared_ptr<MeterUIHideCommand> CommandFactory::createMeterUIHideCommand() const {
    auto command = std::make_shared<MeterUIHideCommand>(m_meterUIManager);
    command->setName("MeterUIHideCommand");
    return command;
}

std::shared_ptr<MeterUIUpdateCommand> CommandFactory::createMeterUpdateCommand(
    const std::map<std::string, MeterConfigData>& meterConfigs) const {
    auto command = std::make_shared<MeterUIUpdateCommand>(m_meterDetector, m_meterUIManager, m_gameModeManager,
                                                          meterConfigs);
    command->setName("MeterUIUpdateCommand");
    command->setProcessCondition(m_predicateProvider.getHasGameModeMeterPropertyPredicate());
    return command;
}

std::shared_ptr<MeterUIFlowCommand> CommandFactory::createMeterUIFlowCommand(const GridProvider& gridProvider) const {
    auto command = std::make_shared<MeterUIFlowCommand>(m_meterDetector.getMeterTilePositions(), m_meterUIManager,
                                                        gridProvider,
                                                        m_spinner.getSpinnerStateContainer().getSimulationGrid());
    command->setName("MeterUIFlowCommand");
    command->setProcessCondition(m_predicateProvider.getHasGameModeMeterPropertyPredicate());
    return command;
}

std::shared_ptr<MeterAwardAnimationCommand> CommandFactory::createMeterAwardAnimationCommand(
    const GridProvider& gridProvider) const {
    auto command = std::make_shared<MeterAwardAnimationCommand>(gridProvider, m_meterDetector.getMeterTilePositions());
    command->setName("MeterAwardAnimationCommand");
    return command;
}

std::shared_ptr<MeterActivateButtonUpdateCommand> CommandFactory::createMeterActivateButtonUpdateCommand(
    const std::map<std::string, MeterConfigData>& meterConfigs) const {
    auto command = std::make_shared<MeterActivateButtonUpdateCommand>(m_meterDetector, m_meterUIManager,
                                                                      meterConfigs, m_gameModeManager);
    command->setName("MeterActivateButtonUpdateCommand");
    return command;
}

std::shared_ptr<MeterButtonTouchTimeoutCommand> CommandFactory::createMeterButtonTouchTimeoutCommand(
    engine::Node* node) const {
    auto command = std::make_shared<MeterButtonTouchTimeoutCommand>(m_meterUIManager, node);
    command->setName("MeterButtonTouchTimeoutCommand");
    return command;
}

std::shared_ptr<MeterActivationListenerCommand> CommandFactory::createMeterActivationListenerCommand() const {
    auto command = std::make_shared<MeterActivationListenerCommand>(m_meterUIManager);
    command->setName("MeterActivationListenerCommand");
    return command;
}
