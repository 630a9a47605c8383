#pragma once

#include "bonusengine/strategies/commands/IBonusGameCommand.h"
#include "engine/base/WeakRef.h"

namespace engine {
class Node;
}

// Waits on a node's clock: the wait is an action of `node`, so it ends with the node.
class DelayCommand : public IBonusGameCommand {
public:
    DelayCommand(engine::Node* node, float seconds);
    bool checkExecutionCondition() const override;

protected:
    void executeImpl() override;

private:
    engine::WeakRef<engine::Node> m_node;
    float m_seconds;
};
