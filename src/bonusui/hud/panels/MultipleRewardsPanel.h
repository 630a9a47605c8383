#pragma once

#include "bonusui/hud/panels/IHUDPanel.h"

// Coins, transition multiplier, free spins and picks left in fixed nodes of the panel, over the
// visible width; a slot the round cannot fill stays hidden.
class MultipleRewardsPanel : public IHUDPanel {
public:
    // Null only when the engine cannot make the node.
    static MultipleRewardsPanel* create(engine::Node* node, const RewardsMap& rewardsMap);

    using IHUDPanel::init;
    bool init(engine::Node* node, const RewardsMap& rewardsMap);

protected:
    friend class IHUDPanel;
    MultipleRewardsPanel() = default;
};
