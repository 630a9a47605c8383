#pragma once

#include "bonusui/hud/panels/IHUDPanel.h"

struct BonusGameRewardNodes;

// What the slot gets afterwards, over the visible width: coins always, then the transition
// multiplier, free spins and picks left when the round can give them.
class TransitionRewardsPanel : public IHUDPanel {
public:
    // Null only when the engine cannot make the node.
    static TransitionRewardsPanel* create(engine::Node* node, const RewardsMap& rewardsMap,
                                          const BonusGameRewardNodes& rewardNodes);

    using IHUDPanel::init;
    bool init(engine::Node* node, const RewardsMap& rewardsMap, const BonusGameRewardNodes& rewardNodes);

protected:
    friend class IHUDPanel;
    TransitionRewardsPanel() = default;
};
