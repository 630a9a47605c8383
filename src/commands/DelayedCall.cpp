/*
 * Schedules a function on a node as one engine sequence, a delay followed by the call, and holds
 * references to both the node and the sequence while it waits. Firing and stopping each empty the
 * two references, and the sequence reference decides whether there is anything left to stop.
 */
#include "commands/DelayedCall.h"

#include <utility>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/scene/Node.h"

DelayedCall::~DelayedCall() { stop(); }

void DelayedCall::run(engine::Node* target, float seconds, std::function<void()> call) {
    GAME_ASSERT(target != nullptr, "Target should not be null.");
    stop();
    m_target = target;
    m_sequence = engine::Sequence::create(engine::Delay::create(seconds),
                                          engine::CallFunction::create([this, call = std::move(call)] {
                                              // The action manager keeps the sequence alive while it runs.
                                              m_sequence.reset();
                                              m_target.reset();
                                              call();
                                          }));
    m_target->runAction(m_sequence.get());
}

void DelayedCall::stop() {
    // Both references move into locals first, so the members are already empty if stopping leads
    // back here, and the node stays alive until stopAction returns.
    engine::RefPtr<engine::Sequence> sequence = std::move(m_sequence);
    engine::RefPtr<engine::Node> target = std::move(m_target);
    if (sequence.get() != nullptr && sequence->isRunning()) {
        target->stopAction(sequence.get());
    }
}

bool DelayedCall::isRunning() const { return m_sequence.get() != nullptr && m_sequence->isRunning(); }

engine::Node* DelayedCall::getTarget() const { return isRunning() ? m_target.get() : nullptr; }
