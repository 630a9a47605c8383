#pragma once

#include <vector>

#include "bonusengine/strategies/commands/IBonusGameCommand.h"
#include "engine/base/WeakRef.h"

class IBoxElement;

namespace engine {
class Node;
}

// The end of a match round: the matched box's symbol plays its match at the node's centre.
class ShowMatchedSymbolCommand : public IBonusGameCommand {
public:
    // `matchedBoxes` is the strategy's own list, read when the command runs.
    ShowMatchedSymbolCommand(engine::Node* node, const std::vector<IBoxElement*>& matchedBoxes);
    bool checkExecutionCondition() const override;

protected:
    void executeImpl() override;

private:
    engine::WeakRef<engine::Node> m_node;
    const std::vector<IBoxElement*>& m_matchedBoxes;
};
