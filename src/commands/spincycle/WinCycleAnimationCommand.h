#pragma once

#include "commands/Command.h"
#include "engine/base/RefPtr.h"

class IWinAnimationBuilder;

namespace engine {
class Action;
class Node;
}  // namespace engine

// Starts the endless cycle through the spin's wins on the grid layer and completes at once: the
// cycle goes on after the command has ended, until the command is cancelled (or the next spin
// stops the grid's actions).
//
// The cycle never ends, so it cannot be an action command's finite action; the command runs it
// itself.
class WinCycleAnimationCommand : public Command {
public:
    WinCycleAnimationCommand(engine::Node* node, IWinAnimationBuilder& winAnimationBuilder);
    ~WinCycleAnimationCommand() override;

    // Stops the cycle on the node.
    void cancel() override;

    engine::Action* getAction() const { return m_action.get(); }

protected:
    void virtualStart() override;

private:
    engine::RefPtr<engine::Node> m_target;
    engine::RefPtr<engine::Action> m_action;
    IWinAnimationBuilder& m_winAnimationBuilder;
};
