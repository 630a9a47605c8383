#pragma once

#include "bonusui/hud/panels/IHUDPanel.h"

struct BonusGameRewardNodes;

// The currencies won: coins, gems and rubies, each only when the round's boxes can give it, in
// the layout for as many of them as there are.
class BonusGameRewardsPanel : public IHUDPanel {
public:
    // Null only when the engine cannot make the node.
    static BonusGameRewardsPanel* create(engine::Node* node, const RewardsMap& rewardsMap,
                                         const BonusGameRewardNodes& rewardNodes);

    using IHUDPanel::init;
    bool init(engine::Node* node, const RewardsMap& rewardsMap, const BonusGameRewardNodes& rewardNodes);

protected:
    friend class IHUDPanel;
    BonusGameRewardsPanel() = default;
};
