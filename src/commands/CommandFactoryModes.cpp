// The create functions of the game-mode, bonus game, level animation, meter and tap-a-tile
// commands.
#include "commands/CommandFactory.h"

#include "commands/gamemodes/BonusGameCommand.h"
#include "commands/gamemodes/ExternalTriggerCommand.h"
#include "commands/gamemodes/GenericTransitionPopupCommand.h"
#include "commands/gamemodes/PickAGameModeCommand.h"
#include "commands/gamemodes/LevelOppeningAnimationStarterCommand.h"
#include "commands/gamemodes/LevelTriggerAnimationStarterCommand.h"
#include "commands/gamemodes/Module2xTriggerCommand.h"
#include "commands/gamemodes/ReelBgAndFreeSpinPanelCommand.h"
#include "commands/features/TapTileCommand.h"
#include "gamescene/GridProvider.h"
#include "level/progress/PlayerProgressManager.h"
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
    // No process condition is set here, so a caller that wants this command to run selectively has
    // to set one on the returned pointer.
    auto command = std::make_shared<LevelOppeningAnimationStarterCommand>(m_levelCommonAnimationManager);
    command->setName("startLevelOppeningAnimationCommand");
    return command;
}

// Built over the same animation manager as the opening starter above. The two commands differ in
// type and name, not in what the factory passes them, and this one is also returned without a
// condition.
std::shared_ptr<LevelTriggerAnimationStarterCommand> CommandFactory::createLevelTriggerAnimationStarterCommand()
    const {
    auto command = std::make_shared<LevelTriggerAnimationStarterCommand>(m_levelCommonAnimationManager);
    command->setName("LevelTriggerAnimationStarterCommand");
    return command;
}

// --- Bonus games and game-mode choices ------------------------------------------------------

std::shared_ptr<GenericTransitionPopupCommand> CommandFactory::createGenericTransitionPopupCommand(
    const std::shared_ptr<IBonusGamePlacer>& placer) const {
    // The managers go in as outcomes, game modes, player progress, bonus games. BonusGameCommand
    // below takes the same four in another order, so the argument list can't be copied from one
    // function to the other.
    auto command = std::make_shared<GenericTransitionPopupCommand>(placer, m_gameOutcomeStorage, m_gameModeManager,
                                                                   m_playerProgressManager, m_bonusGamesManager);
    command->setName("GenericTransitionPopupCommand");
    return command;
}

// The caller chooses the placer and shares its ownership through the shared_ptr; the factory keeps
// no copy of it.
std::shared_ptr<BonusGameCommand> CommandFactory::createBonusGameCommand(
    const std::shared_ptr<IBonusGamePlacer>& placer) const {
    auto command = std::make_shared<BonusGameCommand>(placer, m_gameOutcomeStorage, m_playerProgressManager,
                                                      m_bonusGamesManager, m_gameModeManager);
    command->setName("bonusGameCommand");
    return command;
}

// The views are keyed by an int and then by a string. The factory passes the map on without
// checking it, so an empty map or an absent key is for the command to handle.
std::shared_ptr<PickAGameModeCommand> CommandFactory::createPickAGameModeCommand(
    const std::map<int, std::map<std::string, GameModeOptionViewData>>& optionViews) const {
    auto command = std::make_shared<PickAGameModeCommand>(m_gameModeManager, optionViews);
    command->setName("pickAGameModeCommand");
    return command;
}

// The callback belongs to the caller and takes a level index. Whatever it captures has to stay
// valid for as long as the command may call it.
std::shared_ptr<ExternalTriggerCommand> CommandFactory::createExternalTriggerCommand(
    const std::function<void(int levelIndex)>& callback) const {
    auto command = std::make_shared<ExternalTriggerCommand>(m_externalTriggerManager, callback);
    command->setName("ExternalTriggerCommand");
    return command;
}

// --- Double win, reel backgrounds and tap-a-tile -------------------------------------------

std::shared_ptr<Module2xTriggerCommand> CommandFactory::create2xTriggerCommand(
    const std::function<void(int64_t amount)>& callback, HudLayer* hudLayer, engine::Node* layer, float value) const {
    // The spinner's state container and the level index member are looked up while the command is
    // being built, not when it runs. The respin manager here is the factory's own, and hudLayer
    // and layer are raw pointers whose ownership stays outside the factory.
    auto command = std::make_shared<Module2xTriggerCommand>(
        callback, m_spinner.getSpinnerStateContainer(), m_soundEngine, hudLayer, layer,
        m_playerProgressManager.currentLevelIndex, m_respinManager, value);
    command->setName("module2xWinCommand");
    return command;
}

// Base for the two variants below, which pass a fixed flag and then add a condition and a name of
// their own. Called directly, it leaves the condition unset and the flag to the caller.
std::shared_ptr<ReelBgAndFreeSpinPanelCommand> CommandFactory::createReelBgAndFreeSpinPanelCommand(
    HudLayer* hudLayer, const GridProvider& gridProvider, bool flag) const {
    auto command = std::make_shared<ReelBgAndFreeSpinPanelCommand>(hudLayer, gridProvider, m_gameModeManager, flag);
    command->setName("createReelBgAndFreeSpinPanelCommand");
    return command;
}

std::shared_ptr<ReelBgAndFreeSpinPanelCommand> CommandFactory::createReelBgAndFreeSpinPanelCommandForFreeSpinGameMode(
    HudLayer* hudLayer, const GridProvider& gridProvider) const {
    // Passes true where the default-mode variant passes false. The name given by the shared
    // function is replaced below, which lets the two variants be told apart by name.
    auto command = createReelBgAndFreeSpinPanelCommand(hudLayer, gridProvider, true);
    // Holds when a mode with a free spin count is starting or resuming. It is evaluated when the
    // command is checked and reads the predicate provider then, so the provider must outlive the
    // command.
    command->setProcessCondition(m_predicateProvider.getFreeSpinGameModeStartingOrResumingPredicate());
    command->setName("ReelBgAndFreeSpinPanelCommandForFreeSpinGameMode");
    return command;
}

std::shared_ptr<ReelBgAndFreeSpinPanelCommand> CommandFactory::createReelBgAndFreeSpinPanelCommandForDefaultGameMode(
    HudLayer* hudLayer, const GridProvider& gridProvider) const {
    auto command = createReelBgAndFreeSpinPanelCommand(hudLayer, gridProvider, false);
    // Holds when a mode with a free spin count has ended or paused. If one such mode ends while
    // another starts in the same update, this condition and the one of the free spin variant are
    // both true, so the order in which the caller queues the two commands matters.
    command->setProcessCondition(m_predicateProvider.getFreeSpinGameModeEndedOrPausedPredicate());
    command->setName("ReelBgAndFreeSpinPanelCommandForDefaultGameMode");
    return command;
}

// The respin manager is the caller's argument, not m_respinManager as in create2xTriggerCommand;
// the tap tile manager is the factory's own.
std::shared_ptr<TapTileCommand> CommandFactory::createTapTileCommand(GridProvider& gridProvider, HudLayer* hudLayer,
                                                                     RespinManager& respinManager) const {
    auto command = std::make_shared<TapTileCommand>(gridProvider, hudLayer, respinManager, m_tapTileManager);
    command->setName("tapTileCommand");
    // The tap-a-tile pick never runs on a spin that changes the grid.
    command->setProcessCondition([grid = GridProvider(gridProvider), this] {
        // The predicate is built and called afresh on each check, so the mode transitions are
        // current, while the grid is the copy taken when the command was created. For example, a
        // free spin mode that starts and has its own grid layer makes the predicate true, and the
        // pick is skipped. The lambda holds this factory's address, so the factory must outlive
        // the command.
        return !m_predicateProvider.getGridUpdatePredicate(grid)();
    });
    return command;
}

// --- Meters --------------------------------------------------------------------------------

std::shared_ptr<MeterUIShowCommand> CommandFactory::createMeterUIShowCommand(GridProvider& gridProvider) const {
    // Leaves the condition unset. The two variants below reuse this function and differ in the
    // condition they add; both keep this name, so the name alone doesn't tell them apart.
    auto command = std::make_shared<MeterUIShowCommand>(m_meterDetector, m_meterUIManager, gridProvider);
    command->setName("MeterUIShowCommand");
    return command;
}

std::shared_ptr<MeterUIShowCommand> CommandFactory::createMeterUIShowCommandOnGameModeChange(
    GridProvider& gridProvider) const {
    auto command = createMeterUIShowCommand(gridProvider);
    // Needs both a mode with meters and a start or resume in the latest transitions, so staying in
    // a meter mode doesn't satisfy it.
    command->setProcessCondition(m_predicateProvider.getChangeToMeterGameModePredicate());
    return command;
}

std::shared_ptr<MeterUIShowCommand> CommandFactory::createMeterUIShowCommandOnLevelOpen(
    GridProvider& gridProvider) const {
    auto command = createMeterUIShowCommand(gridProvider);
    // Asks just whether the active mode has meters. On opening a level there may be no starting or
    // resuming transition, and the stricter condition used for a mode change would then be false.
    command->setProcessCondition(m_predicateProvider.getHasGameModeMeterPropertyPredicate());
    return command;
}

// No condition is attached, unlike the two show variants above, so whether to hide is decided by
// whoever queues the command.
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
    // Checked against the mode that is active when the command is due, not the one active when it
    // was built, so one command can be kept across mode changes.
    command->setProcessCondition(m_predicateProvider.getHasGameModeMeterPropertyPredicate());
    return command;
}

std::shared_ptr<MeterUIFlowCommand> CommandFactory::createMeterUIFlowCommand(const GridProvider& gridProvider) const {
    // The tile positions and the simulation grid are fetched once, while the command is being
    // built, and the command isn't handed the detector or the spinner to ask again. A getter
    // changed to return by value would therefore fix the data at creation time.
    auto command = std::make_shared<MeterUIFlowCommand>(m_meterDetector.getMeterTilePositions(), m_meterUIManager,
                                                        gridProvider,
                                                        m_spinner.getSpinnerStateContainer().getSimulationGrid());
    command->setName("MeterUIFlowCommand");
    command->setProcessCondition(m_predicateProvider.getHasGameModeMeterPropertyPredicate());
    return command;
}

// Takes the same tile positions as the flow command but sets no meter condition, so the caller
// must add one if the command may be reached in a mode without meters.
std::shared_ptr<MeterAwardAnimationCommand> CommandFactory::createMeterAwardAnimationCommand(
    const GridProvider& gridProvider) const {
    auto command = std::make_shared<MeterAwardAnimationCommand>(gridProvider, m_meterDetector.getMeterTilePositions());
    command->setName("MeterAwardAnimationCommand");
    return command;
}

std::shared_ptr<MeterActivateButtonUpdateCommand> CommandFactory::createMeterActivateButtonUpdateCommand(
    const std::map<std::string, MeterConfigData>& meterConfigs) const {
    // Gets the same four inputs as MeterUIUpdateCommand, with the configs and the mode manager
    // swapped in the argument list. It has no meter condition either, so it isn't held back in
    // modes without meters by anything set here.
    auto command = std::make_shared<MeterActivateButtonUpdateCommand>(m_meterDetector, m_meterUIManager,
                                                                      meterConfigs, m_gameModeManager);
    command->setName("MeterActivateButtonUpdateCommand");
    return command;
}

// The node is a raw pointer that the factory neither owns nor keeps, so its lifetime is the
// caller's concern.
std::shared_ptr<MeterButtonTouchTimeoutCommand> CommandFactory::createMeterButtonTouchTimeoutCommand(
    engine::Node* node) const {
    auto command = std::make_shared<MeterButtonTouchTimeoutCommand>(m_meterUIManager, node);
    command->setName("MeterButtonTouchTimeoutCommand");
    return command;
}

// Depends on the meter UI manager alone; like the timeout command, it is returned without a
// condition.
std::shared_ptr<MeterActivationListenerCommand> CommandFactory::createMeterActivationListenerCommand() const {
    auto command = std::make_shared<MeterActivationListenerCommand>(m_meterUIManager);
    command->setName("MeterActivationListenerCommand");
    return command;
}
