#include <memory>

#include "commands/CommandFactory.h"
#include "commands/FunctionCommand.h"
#include "commands/meters/MeterActivateButtonUpdateCommand.h"
#include "commands/meters/MeterActivationListenerCommand.h"
#include "commands/meters/MeterAwardAnimationCommand.h"
#include "commands/meters/MeterButtonTouchTimeoutCommand.h"
#include "commands/meters/MeterUIFlowCommand.h"
#include "commands/meters/MeterUIHideCommand.h"
#include "commands/meters/MeterUIShowCommand.h"
#include "commands/meters/MeterUIUpdateCommand.h"
#include "gamescene/GameScene.h"
#include "hud/HudLayer.h"
#include "hud/meters/MeterUIManager.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/modes/RespinManager.h"
#include "level/modes/UpdatedTransitions.h"
#include "levelassets/LevelAssetsData.h"
#include "spin/Spinner.h"
#include "spin/meters/MeterDetector.h"

// --- The player presses a meter's activation button --------------------------------------------------

void GameScene::meterActivateButtonPressed(const std::string& meterName) {
    m_hudLayer->enableButtons(false);
    // What is left of the after-spin cycle (typically its touch timeout) gives way to the meter.
    // Cleared before the cancel: a cancel starts the next queued command at once, so the rest of
    // the cycle (its respin decision, which hands the HUD back) would run first.
    m_commandQueue.clear();
    if (!m_commandQueue.isEmpty()) {
        m_commandQueue.cancel();
    }
    m_spinner.getMeterDetector().activateMeter(meterName);
    m_hudLayer->onMeterActivateButtonTouched();

    addTouchBlockerCommandToCommandQueue();
    addMeterActivationListenerCommandToCommandQueue();
    addNewTriggerTransitionsCommandToCommandQueue();
    addPickAGameModeCommandToCommandQueue();
    addFreeSpinPopupCommandToCommandQueueForHiddenSelection();
    addHiddenSelectionPopupCommandToCommandQueue();
    addGameModeChangeCommandToCommandQueue(true);
    addGameModeEndSequenceToCommandQueue();
    addGameModeStartedSequenceToCommandQueue();
    addMeterButtonUpdateCommandToCommandQueue();
    addRemoveTouchBlockerCommandToCommandQueue();
    addRespinSequenceToCommandQueue();
    m_commandQueue.start();
}

void GameScene::addMeterActivationListenerCommandToCommandQueue() {
    m_commandQueue.push(m_commandFactory.createMeterActivationListenerCommand());
}

// --- After a spin: award, flow and update -------------------------------------------------------------

void GameScene::addMeterAnimationCommandsToCommandQueue() {
    if (!m_spinner.getMeterDetector().getMeterTilePositions().empty()) {
        addMeterAwardAnimationCommandToCommandQueue();
    }
    // The activation steps later in the cycle need the meters' final state only while a meter
    // waits for activation; otherwise the meters fill beside the rest of the cycle.
    if (!m_spinner.getMeterDetector().getMeterNameToActivationData().empty()) {
        addMeterBlockingUpdateCommandToCommandQueue();
    } else {
        addMeterNonBlockingUpdateCommandToCommandQueue();
    }
}

void GameScene::addMeterAwardAnimationCommandToCommandQueue() {
    m_commandQueue.push(m_commandFactory.createMeterAwardAnimationCommand(m_gridProvider));
}

void GameScene::addMeterBlockingUpdateCommandToCommandQueue() {
    if (!m_spinner.getMeterDetector().getMeterTilePositions().empty()) {
        addMeterFlowCommandToCommandQueue();
    }
    addMeterUpdateCommandToCommandQueue();
}

void GameScene::addMeterNonBlockingUpdateCommandToCommandQueue() {
    if (m_spinner.getMeterDetector().getMeterTilePositions().empty()) {
        return;
    }
    std::shared_ptr<CommandQueue> sideQueue = m_commandQueuePool.acquireCommandQueue();
    sideQueue->push(m_commandFactory.createMeterUIFlowCommand(m_gridProvider));
    sideQueue->push(m_commandFactory.createMeterUpdateCommand(getCurrentLevelAssetsData().gameModeNameToMeterConfigData));
    // The body holds the side queue; the main queue goes on as soon as it has started it.
    pushFunctionCommand([sideQueue] { sideQueue->start(); }, "");
}

void GameScene::addMeterFlowCommandToCommandQueue() {
    m_commandQueue.push(m_commandFactory.createMeterUIFlowCommand(m_gridProvider));
}

void GameScene::addMeterUpdateCommandToCommandQueue() {
    m_commandQueue.push(
        m_commandFactory.createMeterUpdateCommand(getCurrentLevelAssetsData().gameModeNameToMeterConfigData));
}

// --- Activation without and with the button -------------------------------------------------------------

void GameScene::addActivateMeterCommandToCommandQueue() {
    pushFunctionCommand(
        [this] {
            MeterDetector& meterDetector = m_spinner.getMeterDetector();
            if (meterDetector.getMeterNameToActivationData().empty()) {
                return;
            }
            const auto& configs = getCurrentLevelAssetsData().gameModeNameToMeterConfigData;
            const auto config = configs.find(m_gameModeManager.getActiveTransitionGameMode()->getName());
            if (config == configs.end() || !config->second.getShowMeterActivateButton()) {
                meterDetector.activateExitPointReachedMeters();
            }
        },
        "activateTransitionNoButtonCommand");
}

void GameScene::addMeterButtonUpdateCommandToCommandQueue() {
    m_commandQueue.push(m_commandFactory.createMeterActivateButtonUpdateCommand(
        getCurrentLevelAssetsData().gameModeNameToMeterConfigData));
}

void GameScene::addMeterButtonTouchTimeoutCommandToCommandQueue() {
    auto command = m_commandFactory.createMeterButtonTouchTimeoutCommand(m_hudLayer);
    command->setProcessCondition([this] { return m_respinManager.isRespinNeeded(); });
    m_commandQueue.push(command);
}

// --- Meter views on game-mode changes ---------------------------------------------------------------------

void GameScene::addMeterUIHideCommandQueue() {
    const CommandConditionPredicate endedOrPaused = [this] {
        const UpdatedTransitions& updated = m_gameModeManager.getUpdatedTransitions();
        return updated.getEndedTransition() != nullptr || updated.getPausedTransition() != nullptr;
    };
    auto hide = m_commandFactory.createMeterUIHideCommand();
    hide->setProcessCondition(endedOrPaused);
    m_commandQueue.push(hide);
    pushFunctionCommand([this] { m_meterUIManager.reset(); }, "", endedOrPaused);
}

void GameScene::addMeterUIShowCommandQueue() {
    m_commandQueue.push(m_commandFactory.createMeterUIShowCommandOnGameModeChange(m_gridProvider));
}
