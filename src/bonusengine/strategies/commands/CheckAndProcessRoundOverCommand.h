#pragma once

#include <cstdint>
#include <vector>

#include "bonusengine/strategies/commands/IBonusGameCommand.h"
#include "engine/base/WeakRef.h"

struct BonusGameRoundAssetsConfig;
class IBoxElement;

namespace engine {
class Node;
}

// The round-over screen, when the completing boxes of one pick reach those still needed and the
// round names a round-over scene; it completes when the screen has closed.
class CheckAndProcessRoundOverCommand : public IBonusGameCommand {
public:
    // `roundConfig` outlives the command.
    CheckAndProcessRoundOverCommand(engine::Node* parentNode, std::vector<IBoxElement*> boxes,
                                    const BonusGameRoundAssetsConfig& roundConfig, int32_t completesRoundLeft);
    bool checkExecutionCondition() const override;

protected:
    void executeImpl() override;

private:
    engine::WeakRef<engine::Node> m_parentNode;
    std::vector<IBoxElement*> m_boxes;
    const BonusGameRoundAssetsConfig& m_roundConfig;
    int32_t m_completesRoundLeft;
};
