/*
 * Turns the rewards map into a list of one to four slot specs, coins first, and hands that list to
 * placeInLayout with the layout names; the order of the pushes is the order of the slots in the
 * list.
 */
#include "bonusui/hud/panels/TransitionRewardsPanel.h"

#include "bonusengine/config/BonusGameRewardNodes.h"

TransitionRewardsPanel* TransitionRewardsPanel::create(engine::Node* node, const RewardsMap& rewardsMap,
                                                       const BonusGameRewardNodes& rewardNodes) {
    return createPanel<TransitionRewardsPanel>(node, rewardsMap, rewardNodes);
}

bool TransitionRewardsPanel::init(engine::Node* node, const RewardsMap& rewardsMap,
                                  const BonusGameRewardNodes& rewardNodes) {
    if (!IHUDPanel::init(node)) return false;
    // A null node skips only the scaling; the slot list is still built and handed on.
    if (node != nullptr) scaleToVisibleWidth(node);
    std::vector<SlotSpec> slots = {{BonusRewardType::Coins, "TOTAL_WIN_LABEL"}};
    if (rewardsMap.transitionMultiplier) {
        slots.push_back({BonusRewardType::TransitionMultiplier, "MULTIPLIER_TRANSITION_LABEL"});
    }
    if (rewardsMap.freeSpins) slots.push_back({BonusRewardType::FreeSpins, "FREESPINS_TRANSITION_LABEL_PLURAL"});
    // This caption key is worked out from the rewards map, while the other three are fixed.
    if (rewardsMap.picks) slots.push_back({BonusRewardType::Picks, picksLabelKey(rewardsMap)});
    placeInLayout(node, layoutNames(rewardNodes, 4), slots);
    return true;
}
