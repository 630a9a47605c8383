/*
 * Collects up to two slot specs, picks before the multiplier, has them placed, and derives the top
 * bar offset from whether the list stayed empty.
 */
#include "bonusui/hud/panels/WinningsPanel.h"

#include "bonusengine/config/BonusGameRewardNodes.h"

WinningsPanel* WinningsPanel::create(engine::Node* node, bool showPicks, bool showMultiplier,
                                     const BonusGameRewardNodes& rewardNodes) {
    return createPanel<WinningsPanel>(node, showPicks, showMultiplier, rewardNodes);
}

bool WinningsPanel::init(engine::Node* node, bool showPicks, bool showMultiplier,
                         const BonusGameRewardNodes& rewardNodes) {
    if (!IHUDPanel::init(node)) return false;
    std::vector<SlotSpec> slots;
    if (showPicks) slots.push_back({BonusRewardType::Picks, "PICKS_LEFT_LABEL"});
    if (showMultiplier) slots.push_back({BonusRewardType::OutcomeMultiplier, "MULTIPLIER_LABEL"});
    placeInLayout(node, layoutNames(rewardNodes, 3), slots);
    // An empty bar 100 high gives an offset of 60. With a slot in the list, or without a node to
    // measure, the offset keeps its initial 0.
    if (slots.empty() && node != nullptr) {
        m_topBarOffset = kEmptyBarShare * node->getBoundingBox().size.height;
    }
    return true;
}
