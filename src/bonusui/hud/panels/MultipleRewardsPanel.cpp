/*
 * Adds four slots on child nodes with fixed names, whatever the round gives; the matching flag
 * only decides whether a slot's node is visible. Positions therefore do not close up when a reward
 * is absent.
 */
#include "bonusui/hud/panels/MultipleRewardsPanel.h"

MultipleRewardsPanel* MultipleRewardsPanel::create(engine::Node* node, const RewardsMap& rewardsMap) {
    return createPanel<MultipleRewardsPanel>(node, rewardsMap);
}

bool MultipleRewardsPanel::init(engine::Node* node, const RewardsMap& rewardsMap) {
    if (!IHUDPanel::init(node)) return false;
    initRewardNode(BonusRewardType::Coins, node, "nodeCoins", "TOTAL_WIN_LABEL", rewardsMap.coins);
    initRewardNode(BonusRewardType::TransitionMultiplier, node, "nodeMultiplier", "MULTIPLIER_TRANSITION_LABEL",
                   rewardsMap.transitionMultiplier);
    initRewardNode(BonusRewardType::FreeSpins, node, "nodeFreeSpins", "FREESPINS_TRANSITION_LABEL_PLURAL",
                   rewardsMap.freeSpins);
    initRewardNode(BonusRewardType::Picks, node, "nodeSpinsLeft", picksLabelKey(rewardsMap), rewardsMap.picks);
    // scaleToVisibleWidth() dereferences the node, so a panel made without one skips it.
    if (node != nullptr) scaleToVisibleWidth(node);
    return true;
}
