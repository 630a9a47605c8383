#include "commands/CommandFactory.h"
#include "commands/FunctionCommand.h"
#include "commands/gamemodes/LevelOppeningAnimationStarterCommand.h"
#include "commands/meters/MeterUIShowCommand.h"
#include "commands/features/ShowOnLoadLevelPlacementCommand.h"
#include "commonui/ViewManager.h"
#include "engine/base/Assert.h"
#include "engine/scene/Layer.h"
#include "gamescene/GameScene.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridStatus.h"
#include "level/BundleManager.h"

// --- The scene-enter sequence -----------------------------------------------------------------------

void GameScene::addSceneEnterCommandQueue() {
    GAME_ASSERT(m_commandQueue.isEmpty(), kEmptyQueueMessage);
    addStartLevelOppeningAnimationCommandQueue();
    addLevelBackgroundLoopingAnimationCommandQueue();
    addProcessRouteCommandsToCommanQueue();
    addMeterUIShowCommandQueueOnLevelOpen();
    handlePendingTransition();
    // A failed switch to another level brought the player back here: its notice replaces the
    // level-load placement, once.
    if (!m_bundleManager.runPendingLobbyAction()) {
        addPlacemenShowCommandQueue();
    }
    m_commandQueue.start();
}

void GameScene::addStartLevelOppeningAnimationCommandQueue() {
    m_commandQueue.push(m_commandFactory.createLevelOppeningAnimationStarterCommand());
}

void GameScene::addLevelBackgroundLoopingAnimationCommandQueue() {
    m_commandQueue.push(m_commandFactory.createLevelBackgroundLoopingAnimationCommand("backgroundAnimationStarterCommand"));
}

void GameScene::addProcessRouteCommandsToCommanQueue() {}

void GameScene::addMeterUIShowCommandQueueOnLevelOpen() {
    m_commandQueue.push(m_commandFactory.createMeterUIShowCommandOnLevelOpen(m_gridProvider));
}

void GameScene::handlePendingTransition() {
    addPickAGameModeCommandToCommandQueue();
    addFreeSpinPopupCommandToCommandQueueForHiddenSelection();
    addHiddenSelectionPopupCommandToCommandQueue();
    addGenericTransitionPopupCommandToCommandQueue();
    addGameModeChangeCommandToCommandQueue(false);
    addGameModeStartedSequenceToCommandQueue();
    addMeterButtonUpdateCommandToCommandQueue();
    addRespinSequenceToCommandQueue();
    addSceneChangeCommandToCommandQueue();
}

void GameScene::addPlacemenShowCommandQueue() {
    auto command = m_commandFactory.createOnLevelLoadPlacementCommand(m_hudLayer);
    command->setProcessCondition([this] { return isInDefaultGameMode(); });
    m_commandQueue.push(command);
}

// --- A reward route while the player is idle -----------------------------------------------------------

void GameScene::onNewRouteRegistered() {
    const engine::Layer* popupLayer = ViewManager::getPopupLayer();
    const GridLayer* gridLayer = m_gridProvider.getGridLayer();
    const bool idle = m_commandQueue.isEmpty() && popupLayer->getChildrenCount() == 0 && gridLayer != nullptr &&
                      gridLayer->getGridStatus() == GridStatus::Stopped;
    if (!idle) {
        return;  // the next after-spin sequence or scene enter shows it
    }
    addProcessRouteCommandsToCommanQueue();
    if (!m_commandQueue.isEmpty()) {
        m_commandQueue.start();
    }
}
