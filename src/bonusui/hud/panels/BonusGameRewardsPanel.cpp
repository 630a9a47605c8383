/*
 * Turns the round's reward flags into a list of slots and lets placeInLayout() choose the layout
 * by the length of that list.
 */
#include "bonusui/hud/panels/BonusGameRewardsPanel.h"

#include "bonusengine/config/BonusGameRewardNodes.h"

BonusGameRewardsPanel* BonusGameRewardsPanel::create(engine::Node* node, const RewardsMap& rewardsMap,
                                                     const BonusGameRewardNodes& rewardNodes) {
    return createPanel<BonusGameRewardsPanel>(node, rewardsMap, rewardNodes);
}

bool BonusGameRewardsPanel::init(engine::Node* node, const RewardsMap& rewardsMap,
                                 const BonusGameRewardNodes& rewardNodes) {
    if (!IHUDPanel::init(node)) return false;
    std::vector<SlotSpec> slots;
    if (rewardsMap.coins) slots.push_back({BonusRewardType::Coins, "TOTAL_WIN_LABEL"});
    // An empty key blanks the name label.
    if (rewardsMap.gems) slots.push_back({BonusRewardType::Gems, ""});
    if (rewardsMap.rubies) slots.push_back({BonusRewardType::Rubies, ""});
    // With coins and rubies but no gems the list holds two slots, so coins go on "reward1" and
    // rubies on "reward2".
    placeInLayout(node, layoutNames(rewardNodes, 3), slots);
    return true;
}
