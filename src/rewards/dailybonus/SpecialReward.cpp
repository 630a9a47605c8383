/*
 * Builds a gift-box day on the shared item: the base init loads the scene and sets m_content, the
 * rewards are stored for the delegate to read, and a collect goes straight through to the report.
 */
#include "rewards/dailybonus/SpecialReward.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "engine/ui/BitmapText.h"

SpecialReward* SpecialReward::create(const std::vector<ConsecutiveDailyRewardData>& rewards, int dayIndex,
                                     int currentDayIndex) {
    engine::RefPtr<SpecialReward> item = NodeCreation::adopt(new (std::nothrow) SpecialReward());
    if (!item || !item->init(rewards, dayIndex, currentDayIndex)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(item);
}

bool SpecialReward::init(const std::vector<ConsecutiveDailyRewardData>& rewards, int dayIndex, int currentDayIndex) {
    if (!IRewardItem::init(kScene, dayIndex, currentDayIndex)) {
        return false;
    }
    // A copy, so the caller's vector may go away; getRewards refers to this one, which lives as
    // long as the item.
    m_rewards = rewards;
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(
        RequiredNode::child<engine::ui::BitmapText>(m_content, "txtGiftBox"), "CONSECUTIVE_DAILY_BONUS/REWARD_ITEM/GIFT_BOX",
        true);
    return true;
}

// Calls done before returning, so within a single doCollect the delegate hears
// onCollectButtonPressed and then onProcessReward.
void SpecialReward::processCollectFlow(const std::function<void()>& done) { done(); }
