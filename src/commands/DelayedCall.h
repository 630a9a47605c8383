#pragma once

#include <functional>

#include "engine/actions/IntervalActions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

// A delay and then a call, run on a node, that its owner can stop at any time: the owner never
// has to know whether the engine has already dropped the finished sequence. The call forgets the
// sequence before it runs, so it may stop, restart or destroy its owner. Going away stops it.
class DelayedCall {
public:
    DelayedCall() = default;
    DelayedCall(const DelayedCall&) = delete;
    DelayedCall& operator=(const DelayedCall&) = delete;
    ~DelayedCall();

    // Replaces (stops) a sequence still running.
    void run(engine::Node* target, float seconds, std::function<void()> call);
    // Stops the sequence on its target when it still runs; forgets it either way.
    void stop();

    bool isRunning() const;
    bool isStored() const { return m_sequence.get() != nullptr; }
    // The node the running sequence runs on; null when none runs.
    engine::Node* getTarget() const;

private:
    engine::RefPtr<engine::Node> m_target;
    engine::RefPtr<engine::Sequence> m_sequence;
};
