/*
 * Builds and starts the queue that plays when the scene is entered, and shows routes that arrive
 * while the player is idle. Entry needs an empty queue; it adds the opening animation, background
 * loop, route popups, meter views and pending transition before starting it. The route and
 * pending-transition steps are also used by the after-spin cycle, so a change to them affects
 * both.
 */
#include "commands/CommandFactory.h"
#include "commands/FunctionCommand.h"
#include "commands/popups/CollectPopupCommand.h"
#include "commands/popups/InvalidPopupCommand.h"
#include "commands/gamemodes/LevelOppeningAnimationStarterCommand.h"
#include "commands/meters/MeterUIShowCommand.h"
#include "commands/features/ShowOnLoadLevelPlacementCommand.h"
#include "commonui/ViewManager.h"
#include "engine/base/Assert.h"
#include "engine/scene/Layer.h"
#include "gamescene/GameScene.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridStatus.h"
#include "level/bundles/BundleManager.h"
#include "services/routes/Route.h"
#include "services/routes/RouteManager.h"
#include "services/routes/RouteModel.h"
#include "services/routes/RouteModelPopupCollect.h"

// --- The scene-enter sequence -----------------------------------------------------------------------

void GameScene::addSceneEnterCommandQueue() {
    // Leftover commands would play ahead of the opening animation.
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
    // Started only after everything is queued, so the order above is the order of play.
    m_commandQueue.start();
}

void GameScene::addStartLevelOppeningAnimationCommandQueue() {
    m_commandQueue.push(m_commandFactory.createLevelOppeningAnimationStarterCommand());
}

void GameScene::addLevelBackgroundLoopingAnimationCommandQueue() {
    m_commandQueue.push(m_commandFactory.createLevelBackgroundLoopingAnimationCommand("backgroundAnimationStarterCommand"));
}

void GameScene::addProcessRouteCommandsToCommanQueue() {
    // Each route handed out leaves the pending list: it is shown once. Newest first, rewards
    // before invalid links.
    RouteManager* routes = RouteManager::getInstance();
    // The loop ends when the manager returns null. The shared pointer keeps the route alive for
    // the whole pass, so the raw pointer from the cast stays valid while the command is created.
    while (std::shared_ptr<RouteModel> route = routes->processNextRoute(Route::Type::REWARD)) {
        const auto* collect = dynamic_cast<const RouteModelPopupCollect*>(route.get());
        GAME_ASSERT(collect != nullptr, "A reward route carries its collect popup");
        m_commandQueue.push(m_commandFactory.createCollectPopupCommand(
            m_playerProgressManager, Route::channelToString(route->getChannel()), route->getRouteID(),
            collect->getPopupData()));
    }
    // Invalid links need only channel and ID, so no cast to a popup model is made.
    while (std::shared_ptr<RouteModel> route = routes->processNextRoute(Route::Type::INVALID)) {
        m_commandQueue.push(m_commandFactory.createInvalidPopupCommand(Route::channelToString(route->getChannel()),
                                                                       route->getRouteID()));
    }
}

void GameScene::addMeterUIShowCommandQueueOnLevelOpen() {
    m_commandQueue.push(m_commandFactory.createMeterUIShowCommandOnLevelOpen(m_gridProvider));
}

// Only queues commands; the caller has to start the queue. The respin step calls back into this
// method while transitions are pending, which is how several are handled one after another.
void GameScene::handlePendingTransition() {
    addAnnouncedGameModeChangeToCommandQueue();
    addGameModeStartedSequenceToCommandQueue();
    addMeterButtonUpdateCommandToCommandQueue();
    addRespinSequenceToCommandQueue();
    addSceneChangeCommandToCommandQueue();
}

void GameScene::addPlacemenShowCommandQueue() {
    auto command = m_commandFactory.createOnLevelLoadPlacementCommand(m_hudLayer);
    // Checked at the command's turn and not here, because the pending transition queued before it
    // may have moved the player out of the default mode.
    command->setProcessCondition([this] { return isInDefaultGameMode(); });
    m_commandQueue.push(command);
}

// --- A reward route while the player is idle -----------------------------------------------------------

void GameScene::onNewRouteRegistered() {
    const engine::Layer* popupLayer = ViewManager::getPopupLayer();
    const GridLayer* gridLayer = m_gridProvider.getGridLayer();
    // The grid may be absent, so its null check has to precede the status query. A queue with
    // commands, an open popup or a moving reel each count as busy.
    const bool idle = m_commandQueue.isEmpty() && popupLayer->getChildrenCount() == 0 && gridLayer != nullptr &&
                      gridLayer->getGridStatus() == GridStatus::Stopped;
    if (!idle) {
        return;  // the next after-spin sequence or scene enter shows it
    }
    addProcessRouteCommandsToCommanQueue();
    // The route manager may have handed out nothing, which leaves the queue empty and nothing to
    // start.
    if (!m_commandQueue.isEmpty()) {
        m_commandQueue.start();
    }
}
