/*
 * Puts an animated copy of the matched symbol on a node and completes in the same call, without
 * waiting for the animation.
 */
#include "bonusengine/strategies/commands/ShowMatchedSymbolCommand.h"

#include "bonusui/boxes/PickableBoxElement.h"
#include "bonusui/matches/PlayerMatchesSymbol.h"
#include "engine/scene/Node.h"

ShowMatchedSymbolCommand::ShowMatchedSymbolCommand(engine::Node* node, const std::vector<IBoxElement*>& matchedBoxes)
    : IBonusGameCommand("ShowMatchedSymbolCommand"), m_node(node), m_matchedBoxes(matchedBoxes) {}

bool ShowMatchedSymbolCommand::checkExecutionCondition() const {
    return true;
}

void ShowMatchedSymbolCommand::executeImpl() {
    engine::Node* node = m_node.get();
    const auto* box =
        m_matchedBoxes.empty() ? nullptr : dynamic_cast<const PickableBoxElement*>(m_matchedBoxes.front());
    // An empty list, a first box of another kind, a box without a symbol or a lost node skips the
    // display, yet finish() below still runs.
    if (node != nullptr && box != nullptr && box->getSymbol() != nullptr) {
        if (PlayerMatchesSymbol* symbol = PlayerMatchesSymbol::create(box->getSymbol()->getSybmolConfig())) {
            symbol->triggerMatchAnimation();
            const engine::Size size = node->getContentSize();
            // The position is relative to the node: a 200 by 100 node gives (100, 50).
            symbol->setPosition(engine::Vec2(size.width / 2, size.height / 2));
            node->addChild(symbol);
        }
    }
    finish();
}
