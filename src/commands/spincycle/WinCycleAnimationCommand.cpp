/*
 * Obtains the endless win action when the command is constructed, holds it and its node by RefPtr,
 * and starts it on the node when the command runs.
 */
#include "commands/spincycle/WinCycleAnimationCommand.h"

#include "commands/spincycle/IWinAnimationBuilder.h"
#include "engine/actions/Action.h"
#include "engine/base/Assert.h"
#include "engine/scene/Node.h"

WinCycleAnimationCommand::WinCycleAnimationCommand(engine::Node* node, IWinAnimationBuilder& winAnimationBuilder)
    : m_target(node), m_action(winAnimationBuilder.createCycleThroughEachWinAnimation()),
      m_winAnimationBuilder(winAnimationBuilder) {
    GAME_ASSERT(m_target != nullptr, "Target should not be null.");
    GAME_ASSERT(m_action != nullptr, "Action should not be null.");
}

WinCycleAnimationCommand::~WinCycleAnimationCommand() = default;

void WinCycleAnimationCommand::virtualStart() {
    m_target->runAction(m_action.get());
    complete();
}

void WinCycleAnimationCommand::cancel() {
    // The command completes right after starting the action, so its own state says nothing about
    // the cycle; the action itself has to be asked.
    if (m_action->isRunning()) {
        m_target->stopAction(m_action.get());
    }
    Command::cancel();
}
