/*
 * Holds up a command sequence for a set time by running a delay action on a node.
 */
#include "bonusengine/strategies/commands/DelayCommand.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/scene/Node.h"

DelayCommand::DelayCommand(engine::Node* node, float seconds)
    : IBonusGameCommand("DelayCommand"), m_node(node), m_seconds(seconds) {
    GAME_ASSERT(node != nullptr, "'m_node' cannot be nullptr here");
}

bool DelayCommand::checkExecutionCondition() const {
    return true;
}

void DelayCommand::executeImpl() {
    engine::Node* node = m_node.get();
    // With the node gone there is no clock to wait on, so the command finishes at once and does
    // not stall what follows.
    if (node == nullptr) {
        finish();
        return;
    }
    node->runAction(engine::Sequence::create(engine::Delay::create(m_seconds),
                                             engine::CallFunction::create(doneCallback())));
}
