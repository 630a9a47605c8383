/*
 * Runs an action on a node as a command. Starting wraps the action in a sequence whose last step
 * completes the command; cancelling or destroying the command stops that sequence. m_sequence is
 * set only between start and finish or stop.
 */
#include "commands/ActionCommand.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/scene/Node.h"

namespace {

constexpr const char* kNullTargetMessage = "Target should not be null.";
constexpr const char* kNullActionMessage = "Action should not be null.";

// Passes a null through, so that the main constructor's asserts report it.
engine::Node* forcedTargetOf(engine::TargetedAction* targetedAction) {
    return targetedAction != nullptr ? targetedAction->getForcedTarget() : nullptr;
}

}  // namespace

ActionCommand::ActionCommand(engine::Node* node, engine::FiniteAction* action) : m_target(node), m_action(action) {
    GAME_ASSERT(m_target != nullptr, kNullTargetMessage);
    GAME_ASSERT(m_action != nullptr, kNullActionMessage);
}

ActionCommand::ActionCommand(engine::TargetedAction* targetedAction)
    : ActionCommand(forcedTargetOf(targetedAction), targetedAction) {}

// The sequence's last step holds a plain pointer to this command, so it must not outlive it.
ActionCommand::~ActionCommand() { stopSequence(); }

bool ActionCommand::isRunning() const { return m_sequence != nullptr && m_sequence->isRunning(); }

void ActionCommand::virtualStart() {
    GAME_ASSERT(m_target != nullptr, kNullTargetMessage);
    GAME_ASSERT(m_action != nullptr, kNullActionMessage);
    m_sequence = engine::Sequence::create(m_action.get(), engine::CallFunction::create([this] { onActionFinished(); }));
    m_target->runAction(m_sequence.get());
}

void ActionCommand::virtualCancel() { stopSequence(); }

void ActionCommand::onActionFinished() {
    // The action manager keeps the sequence alive until this step returns; letting go of it
    // here means that nothing stops it later.
    m_sequence.reset();
    // Called after the reset, so isRunning() already answers false while the completion is
    // handled.
    complete();
}

// Does nothing when no sequence is held, so cancelling and then destroying is fine. It does not
// call complete() itself.
void ActionCommand::stopSequence() {
    if (m_sequence == nullptr) {
        return;
    }
    engine::RefPtr<engine::Sequence> sequence = std::move(m_sequence);
    if (sequence->isRunning()) {
        m_target->stopAction(sequence.get());
    }
}
