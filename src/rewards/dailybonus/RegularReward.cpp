/*
 * Builds a day of a single reward and plays its collect. init fills the shared item first, then
 * picks icon, caption and amount label by the reward's kind. On a collect, processCollectFlow has
 * playIconFlowAnimation send the icon-fly event, waits in proportion to the duration that comes
 * back, then starts the done mark and calls the callback that leads to the delegate.
 */
#include "rewards/dailybonus/RegularReward.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/IconFlyAnimationEvent.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/TextUtils.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/editor/Timeline.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"

RegularReward* RegularReward::create(const ConsecutiveDailyRewardData& reward, int dayIndex, int currentDayIndex) {
    // The RefPtr owns the new item until it is handed out, so a failed init drops it and the
    // caller gets null.
    engine::RefPtr<RegularReward> item = NodeCreation::adopt(new (std::nothrow) RegularReward());
    if (!item || !item->init(reward, dayIndex, currentDayIndex)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(item);
}

bool RegularReward::init(const ConsecutiveDailyRewardData& reward, int dayIndex, int currentDayIndex) {
    // The base init must succeed first: it sets m_content, in which the lookups below search.
    if (!IRewardItem::init(kScene, dayIndex, currentDayIndex)) {
        return false;
    }
    m_rewards.push_back(reward);
    m_coinIcon = RequiredNode::child<engine::Sprite>(m_content, "rewardIcon_coin");
    m_gemsIcon = RequiredNode::child<engine::Sprite>(m_content, "rewardIcon_gems");
    m_xpIcon = RequiredNode::child<engine::Sprite>(m_content, "rewardIcon_xp");
    auto* kind = RequiredNode::child<engine::ui::BitmapText>(m_content, "txtReward");
    const bool coins = reward.type == ConsecutiveDailyRewardData::kCoins;
    const bool gems = reward.type == ConsecutiveDailyRewardData::kGems;
    // Another kind shows no kind text and leaves the icons as the scene has them.
    if (coins || gems) {
        CommonModuleUtils::setLocalizedCaptionAndFitBounds(
            kind, coins ? "CONSECUTIVE_DAILY_BONUS/REWARD_ITEM/COINS" : "CONSECUTIVE_DAILY_BONUS/REWARD_ITEM/GEMS", true);
        m_coinIcon->setVisible(coins);
        m_gemsIcon->setVisible(gems);
        m_xpIcon->setVisible(false);
    }
    RequiredNode::child<engine::Node>(m_content, "blueArrow")->setVisible(!isToday());
    RequiredNode::child<engine::Node>(m_content, "pinkArrow")->setVisible(isToday());
    const std::string amount = TextUtils::formatWithCommas(reward.amount, -1);
    // The scene has two amount labels. Both get the same text and exactly one is shown:
    // txtCoinAmount for coins, txtRewardAmount for gems and for a kind that is neither.
    auto* coinAmount = RequiredNode::child<engine::ui::BitmapText>(m_content, "txtCoinAmount");
    auto* rewardAmount = RequiredNode::child<engine::ui::BitmapText>(m_content, "txtRewardAmount");
    CommonModuleUtils::setCaptionAndFitBounds(coinAmount, amount, true);
    CommonModuleUtils::setCaptionAndFitBounds(rewardAmount, amount, true);
    coinAmount->setVisible(coins);
    rewardAmount->setVisible(!coins);
    if (gems) {
        engine::Node* amountBg = RequiredNode::child<engine::Node>(m_content, "amountBg");
        const engine::Size size = amountBg->getContentSize();
        // The gem amount gets a background of 40% of the scene's width at the same height: 200
        // wide becomes 80.
        amountBg->setContentSize(engine::Size(size.width * 0.4f, size.height));
    }
    return true;
}

void RegularReward::processCollectFlow(const std::function<void()>& done) {
    // Started before the wait is built, because the event's answer sets its length: a flight of 2
    // seconds gives a delay of 3. A kind with no icon answers 0, so the done mark follows without
    // a real wait.
    const float flight = playIconFlowAnimation();
    // The sequence runs on the item itself, so an item removed with its actions before the delay
    // ends never calls done. The callback is captured by value because the reference parameter may
    // be gone by then.
    runAction(engine::Sequence::create(engine::Delay::create(flight * kFlightWaitFactor),
                                       engine::CallFunction::create([this, done] {
                                           // The mark only starts here; done is called right
                                           // after, without waiting for the mark's animation to
                                           // finish.
                                           m_timeline->play(kDoneAnimation, false);
                                           done();
                                       })));
}

float RegularReward::playIconFlowAnimation() const {
    // An item whose init has not stored a reward is treated like one of an unknown kind, not read
    // out of range.
    const ConsecutiveDailyRewardData* reward = m_rewards.empty() ? nullptr : &m_rewards.front();
    const bool coins = reward != nullptr && reward->type == ConsecutiveDailyRewardData::kCoins;
    const bool gems = reward != nullptr && reward->type == ConsecutiveDailyRewardData::kGems;
    ENGINE_SOFT_ASSERT(coins || gems, "a day reward of an unknown kind has no icon to fly");
    if (!coins && !gems) {
        return 0.0f;
    }
    // The icon's position is relative to its parent, so it is the parent that turns it into the
    // world position where the flight starts.
    const engine::Sprite* icon = coins ? m_coinIcon : m_gemsIcon;
    IconFlyAnimationEvent flight(coins ? IconFlyAnimationEvent::COINS : IconFlyAnimationEvent::GEMS,
                                 icon->getParent()->toWorldSpace(icon->getPosition()));
    // The item's dispatcher is the application's: one dispatch reaches every listener once.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(IconFlyAnimationEvent::kEventName,
                                                                               &flight);
    // The listener gets a pointer to this local event and the dispatch finishes before it returns,
    // so a duration written by the listener can be read here. The event must not be kept by a
    // listener beyond the call.
    return flight.m_flightDuration;
}
