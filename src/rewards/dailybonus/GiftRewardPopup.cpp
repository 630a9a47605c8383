/*
 * Presents the content of a gift-box day as amounts of coins and gems and, after one tap on
 * collect, hands the same rewards to the callback. init() fills the texts, btnCollectPressed()
 * sends the coin icon flying and schedules the hide from the flight's duration, and
 * onHideFinished() makes the call. The rewards are borrowed through a pointer from creation to
 * that call.
 */
#include "rewards/dailybonus/GiftRewardPopup.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/IconFlyAnimationEvent.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/editor/Timeline.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "rewards/dailybonus/IRewardItem.h"

GiftRewardPopup* GiftRewardPopup::create(const std::vector<ConsecutiveDailyRewardData>* rewards,
                                         const Callback& callback) {
    engine::RefPtr<GiftRewardPopup> popup = NodeCreation::adopt(new (std::nothrow) GiftRewardPopup(rewards, callback));
    if (!popup || !popup->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

// Keeps the pointer, not a copy, so the vector must outlive the callback. DaysBonusPopup ensures
// this by staying in the scene, hidden, until the callback runs.
GiftRewardPopup::GiftRewardPopup(const std::vector<ConsecutiveDailyRewardData>* rewards, const Callback& callback)
    : m_rewards(rewards), m_callback(callback) {}

GiftRewardPopup::~GiftRewardPopup() = default;

bool GiftRewardPopup::init() {
    if (m_rewards == nullptr || !BasicPopup::init(kScene)) {
        return false;
    }
    m_popupLayer->runAction(m_timeline);
    engine::Node* centre = RequiredNode::child<engine::Node>(m_popupLayer, "centerContainer");
    engine::Node* popup = RequiredNode::child<engine::Node>(centre, "popup");
    engine::Node* amounts = RequiredNode::child<engine::Node>(popup, "amountContainer");
    auto* coins = RequiredNode::child<engine::ui::BitmapText>(amounts, "txtNumber");
    m_coinIcon = RequiredNode::child<engine::Node>(coins, "coin");
    engine::Node* xp = RequiredNode::child<engine::Node>(popup, "nodeXp");
    m_xpIcon = RequiredNode::child<engine::Node>(xp, "xp_icon");
    // The loop below fills only coins and gems, so the XP node is hidden, and the gem node is set
    // to x 0 in its parent.
    xp->setVisible(false);
    engine::Node* gem = RequiredNode::child<engine::Node>(popup, "nodeGem");
    gem->setPositionX(0);
    auto* gems = RequiredNode::child<engine::ui::BitmapText>(gem, "txtGems");
    m_gemIcon = RequiredNode::child<engine::Node>(gems, "gem_icon");
    for (const ConsecutiveDailyRewardData& reward : *m_rewards) {
        const bool isCoins = reward.type == ConsecutiveDailyRewardData::kCoins;
        const bool isGems = reward.type == ConsecutiveDailyRewardData::kGems;
        // An unknown kind only goes without a text here; it is still in the list passed to the
        // callback.
        ENGINE_SOFT_ASSERT(isCoins || isGems, "a gift holds a reward of an unknown kind; it is not shown");
        if (isCoins || isGems) {
            CommonModuleUtils::setCaptionAndFitBounds(isCoins ? coins : gems,
                                                      TextUtils::formatWithCommas(reward.amount, -1), true);
        }
    }
    auto* collect = RequiredNode::child<engine::ui::Button>(popup, "btnCollect");
    CommonModuleUtils::setButtonLocalizedLabel(collect, "CONSECUTIVE_DAILY_BONUS/REWARD_ITEM/COLLECT_BUTTON");
    collect->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { btnCollectPressed(sender, type); });
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

void GiftRewardPopup::playPopupAppearSFX() { SoundsHandler::playSfx(kAppearSound, false); }

void GiftRewardPopup::btnCollectPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // Tested before the scaling, so once the collect has begun further touches do not even change
    // the button's size.
    if (m_collectStarted) {
        return;
    }
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressedScale);
    if (type != engine::ui::Widget::TouchEventType::Ended) {
        return;
    }
    m_collectStarted = true;
    disableAllTouches();
    SoundsHandler::playSfx(IRewardItem::kCollectSound, false);
    const float flight = playIconFlowAnimation();
    // The wait is proportional to the flight, so a longer animation keeps the popup open longer.
    runAction(engine::Sequence::create(engine::Delay::create(flight * kFlightWaitFactor),
                                       engine::CallFunction::create([this] { hide({}); })));
}

float GiftRewardPopup::playIconFlowAnimation() const {
    // The icon's position is relative to its parent, so the parent does the conversion: in an
    // unscaled, unrotated parent with its origin at world (100, 50), an icon at (20, 0) starts
    // from (120, 50).
    IconFlyAnimationEvent flight(IconFlyAnimationEvent::COINS,
                                 m_coinIcon->getParent()->toWorldSpace(m_coinIcon->getPosition()));
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(IconFlyAnimationEvent::kEventName,
                                                                               &flight);
    // A listener reports the duration by writing it into the event during the dispatch. The event
    // lives on this stack frame, so no listener may keep the pointer.
    return flight.m_flightDuration;
}

void GiftRewardPopup::onHideFinished() {
    BasicPopup::onHideFinished();
    if (m_callback) {
        // Nothing may use m_rewards after this call: the callback from DaysBonusPopup removes that
        // popup, and the rewards may go with it.
        m_callback(*m_rewards);
    }
}
