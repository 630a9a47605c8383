#pragma once

#include "commands/Command.h"
#include "engine/base/RefPtr.h"

namespace engine {
class FiniteAction;
class Node;
class Sequence;
class TargetedAction;
}  // namespace engine

// Runs an engine action on a node and completes when the action has finished.
//
// The command retains its node, its action and, once started, the sequence it runs, so none of
// them can be released under it. Cancelling it, or destroying it while the sequence still runs,
// stops the sequence: a command that is gone never completes.
class ActionCommand : public Command {
public:
    ActionCommand(engine::Node* node, engine::FiniteAction* action);
    // Runs the targeted action on its forced target.
    explicit ActionCommand(engine::TargetedAction* targetedAction);
    ~ActionCommand() override;

    engine::Node* getTarget() const { return m_target.get(); }
    engine::FiniteAction* getAction() const { return m_action.get(); }
    // Whether the started sequence is still running (false before the start and after the end).
    bool isRunning() const;

protected:
    void virtualStart() override;
    void virtualCancel() override;

private:
    void stopSequence();
    void onActionFinished();

    engine::RefPtr<engine::Node> m_target;
    engine::RefPtr<engine::FiniteAction> m_action;
    engine::RefPtr<engine::Sequence> m_sequence;
};
