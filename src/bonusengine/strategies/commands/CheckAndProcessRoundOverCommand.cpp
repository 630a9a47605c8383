/*
 * Decides from the boxes of one pick whether the round is complete and, if so, puts the round-over
 * screen on the parent node. The boxes matter only for the decision; showing the screen needs just
 * the parent and the round's configuration.
 */
#include "bonusengine/strategies/commands/CheckAndProcessRoundOverCommand.h"

#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusengine/logic/BonusGameBox.h"
#include "bonusengine/ui/RoundOverLayer.h"
#include "bonusui/boxes/IBoxElement.h"
#include "engine/base/Assert.h"

CheckAndProcessRoundOverCommand::CheckAndProcessRoundOverCommand(engine::Node* parentNode,
                                                                 std::vector<IBoxElement*> boxes,
                                                                 const BonusGameRoundAssetsConfig& roundConfig,
                                                                 int32_t completesRoundLeft)
    : IBonusGameCommand("CheckAndProcessRoundOverCommand"),
      m_parentNode(parentNode),
      m_boxes(std::move(boxes)),
      m_roundConfig(roundConfig),
      m_completesRoundLeft(completesRoundLeft) {
    // The parent must exist now but is held weakly, so executeImpl checks it again.
    GAME_ASSERT(parentNode != nullptr, "'parentNode' cannot be nullptr here");
}

// With 2 completing boxes still needed, a pick with one gives 1 >= 2 and shows nothing, while a
// pick with two or more passes. The box pointers are read here, so they must be non-null and alive
// at the time of this check.
bool CheckAndProcessRoundOverCommand::checkExecutionCondition() const {
    int32_t completing = 0;
    for (const IBoxElement* box : m_boxes) {
        completing += box->getBox().completesRound ? 1 : 0;
    }
    return completing >= m_completesRoundLeft && !m_roundConfig.m_roundOverCsb.empty();
}

void CheckAndProcessRoundOverCommand::executeImpl() {
    engine::Node* parent = m_parentNode.get();
    RoundOverLayer* layer = parent != nullptr ? RoundOverLayer::create(m_roundConfig) : nullptr;
    if (layer == nullptr) {
        // The scene has said why it cannot be built; the round goes on without the screen.
        finish();
        return;
    }
    // The layer takes over the completion, so the command stays open while the screen is up.
    layer->display(parent, doneCallback());
}
