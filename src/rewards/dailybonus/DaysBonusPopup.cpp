/*
 * Shows the days as a row of reward items and runs the collect of today's item through to a single
 * report. createScroller() builds one item per day and tags it with its index from 0, and paging
 * and centring find items by that tag. The items call back as their delegate:
 * onCollectButtonPressed() locks the controls, then onProcessReward() picks the regular or the
 * gift flow. The regular flow reports from onHideFinished(), the gift flow from the gift popup's
 * callback, and both go through report(), whose flag also tells onExit() whether the dismissal
 * callback is still due.
 */
#include "rewards/dailybonus/DaysBonusPopup.h"

#include <deque>
#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "rewards/dailybonus/DailyRewardsScroller.h"
#include "rewards/dailybonus/GiftRewardPopup.h"
#include "rewards/dailybonus/RegularReward.h"
#include "rewards/dailybonus/SpecialReward.h"

namespace {
constexpr float kCarouselHeightShare = 0.6f;
// The carousel's items stand a little closer than the items are wide.
constexpr float kItemWidthShare = 0.98f;

// Brings any day number into 0 to count - 1. The % of a negative value is negative or zero in C++,
// hence the added count: wrap(-1, 7) is (-1 + 7) % 7 = 6, and wrap(7, 7) is 0. A count of 0 gives
// 0 instead of dividing by it.
int wrap(int value, int count) { return count > 0 ? ((value % count) + count) % count : 0; }
}  // namespace

DaysBonusPopup* DaysBonusPopup::create(int dayIndex, const Days& rewards, const Callback& callback) {
    engine::RefPtr<DaysBonusPopup> popup =
        NodeCreation::adopt(new (std::nothrow) DaysBonusPopup(dayIndex, rewards, callback));
    if (!popup || !popup->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

DaysBonusPopup::DaysBonusPopup(int dayIndex, const Days& rewards, const Callback& callback)
    : m_rewards(rewards), m_callback(callback), m_dayIndex(dayIndex) {}

DaysBonusPopup::~DaysBonusPopup() = default;

bool DaysBonusPopup::init() {
    // An empty table has to be refused before createScroller(), which takes the item size from the
    // last item it built.
    if (m_rewards.empty() || !BasicPopup::init(kScene)) {
        return false;
    }
    m_popupLayer->runAction(m_timeline);
    m_blanket = RequiredNode::child<engine::ui::Layout>(m_popupLayer, "blancket");
    m_centerContainer = RequiredNode::child<engine::ui::Layout>(m_popupLayer, "centerContainer");
    auto* mask = RequiredNode::child<engine::ui::Layout>(m_centerContainer, "clippingMask");
    engine::Node* popup = RequiredNode::child<engine::Node>(mask, "popup");
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(popup, "txtReward"),
                                                       "CONSECUTIVE_DAILY_BONUS/POPUP/DAILY_REWARD", true);
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(
        RequiredNode::child<engine::ui::BitmapText>(popup, "txtBiggerReward"),
        "CONSECUTIVE_DAILY_BONUS/POPUP/BIGGER_REWARD_PROMPT", true);

    // The row spans the visible screen, which may be wider or narrower than the layer, while its
    // height follows the layer: a layer 1000 high gives a row of 600.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size root = m_popupLayer->getContentSize();
    m_scroller = createScroller(engine::Size(visible.width, root.height * kCarouselHeightShare));
    if (m_scroller == nullptr) {
        return false;
    }
    m_scroller->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_scroller->setPosition(popup->getContentSize().width * 0.5f, popup->getContentSize().height * 0.5f);
    popup->addChild(m_scroller);

    engine::Node* leftPanel = RequiredNode::child<engine::Node>(m_popupLayer, "leftButtonPanel");
    engine::Node* rightPanel = RequiredNode::child<engine::Node>(m_popupLayer, "rightButtonPanel");
    m_leftArrow = RequiredNode::child<engine::ui::Button>(leftPanel, "btnArrow");
    m_rightArrow = RequiredNode::child<engine::ui::Button>(rightPanel, "btnArrow");
    m_leftArrow->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { btnLeftArrowPressed(sender, type); });
    m_rightArrow->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { btnRightArrowPressed(sender, type); });
    // Puts the arrow panels at the edges of the visible screen, measured from the layer's middle.
    // With a layer 1000 wide and 1200 visible they go to x -100 and 1100.
    leftPanel->setPositionX(root.width * 0.5f - visible.width * 0.5f);
    rightPanel->setPositionX(root.width * 0.5f + visible.width * 0.5f);

    // A duration of 0 jumps, so today is already in the middle when the popup appears. getItem()
    // needs m_scroller, so this cannot move above its creation.
    m_scroller->centralizeAtChild(getItem(m_dayIndex), 0.0f);

    m_closeButton = RequiredNode::descendant<engine::ui::Button>(m_popupLayer, "btnClose");
    m_closeButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onCloseDialog(sender, type); });
    initDefaultAnimations("Appear", "Idle", "Disappear");
    // Drives update(), which carries the blanket's fade over to the items.
    scheduleUpdate();
    return true;
}

DailyRewardsScroller* DaysBonusPopup::createScroller(const engine::Size& size) {
    std::deque<engine::Node*> items;
    IRewardItem* last = nullptr;
    for (int i = 0; i < dayCount(); ++i) {
        // The table was refused unless it holds the days 1 to N.
        const auto day = m_rewards.find(i + 1);
        GAME_ASSERT(day != m_rewards.end() && day->second != nullptr, "the days must be numbered 1 to N");
        const std::vector<ConsecutiveDailyRewardData>& rewards = day->second->rewards;
        IRewardItem* item = nullptr;
        // onProcessReward() splits by the same count, so the two tests must stay in step: an item
        // built as a gift box has to end in the gift flow.
        if (rewards.size() == 1) {
            item = RegularReward::create(rewards.front(), i, m_dayIndex);
        } else {
            item = SpecialReward::create(rewards, i, m_dayIndex);
        }
        if (item == nullptr) {
            return nullptr;
        }
        // Stays null if today's index is outside the days; onBackButtonPressed() and
        // onHideFinished() both allow for that.
        if (i == m_dayIndex) {
            m_currentItem = item;
        }
        item->setDelegate(this);
        // The tag is the day from 0, one less than its key in the table. getItem() and
        // getCenteredDay() depend on it.
        item->setTag(i);
        items.push_back(item);
        last = item;
    }
    // The last item's width stands for all of them and becomes the carousel's unit. An item 300
    // wide gives 294, so two resting neighbours stand 0.92 * 294, about 270, apart.
    const engine::Size itemSize(last->getItemSize().width * kItemWidthShare, size.height);
    DailyRewardsScroller* scroller = DailyRewardsScroller::create(size, items, itemSize);
    if (scroller != nullptr) {
        scroller->setScrollBarEnabled(false);
    }
    return scroller;
}

IRewardItem* DaysBonusPopup::getItem(int day) const {
    if (m_scroller == nullptr) {
        return nullptr;
    }
    // Callers may pass a day before the first or past the last, as paging and the regular collect
    // do.
    const int tag = wrap(day, dayCount());
    for (engine::Node* item : m_scroller->getItems()) {
        if (item->getTag() == tag) {
            // The cast relies on the row holding the items that createScroller() put there, which
            // are all IRewardItem.
            return static_cast<IRewardItem*>(item);
        }
    }
    return nullptr;
}

void DaysBonusPopup::update(float dt) {
    BasicPopup::update(dt);
    // The blanket's opacity is copied to the items on every update, so an opacity set directly on
    // an item does not last.
    const uint8_t opacity = m_blanket->getOpacity();
    for (engine::Node* item : m_scroller->getItems()) {
        item->setOpacity(opacity);
    }
}

void DaysBonusPopup::playPopupAppearSFX() { SoundsHandler::playSfx(kAppearSound, false); }

// --- Arrows and the way out ---

void DaysBonusPopup::btnLeftArrowPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressedScale);
    // Paging waits for the release; the other touch phases only affect the button's scale.
    if (type == engine::ui::Widget::TouchEventType::Ended) {
        pageBy(-1);
    }
}

void DaysBonusPopup::btnRightArrowPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressedScale);
    if (type == engine::ui::Widget::TouchEventType::Ended) {
        pageBy(1);
    }
}

void DaysBonusPopup::pageBy(int direction) {
    // Moves by as many days as fit in the view, and getItem() wraps the result. With 7 days and 3
    // visible, going right from index 5 asks for 8 and centres 1; going left from 1 asks for -2
    // and centres 5.
    const int step = direction * m_scroller->getVisibleItemsCount();
    m_scroller->centralizeAtChild(getItem(getCenteredDay() + step), kCentringSeconds);
}

void DaysBonusPopup::scrollToDay(int day, float duration) { m_scroller->centralizeAtChild(getItem(day), duration); }

int DaysBonusPopup::getCenteredDay() const {
    const engine::Node* centred = m_scroller->getCenteredChild();
    // No item is centred when none lies within a view width of the middle; today is then the
    // starting point.
    return centred != nullptr ? centred->getTag() : m_dayIndex;
}

void DaysBonusPopup::onCloseDialog(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressedScale);
    if (type == engine::ui::Widget::TouchEventType::Ended) {
        onBackButtonPressed();
    }
}

void DaysBonusPopup::onBackButtonPressed() {
    // Once a collect began, by a tap or by an earlier back, there is nothing left to do here.
    if (m_currentItem == nullptr || m_collectStarted || !m_currentItem->isCollectEnabled()) {
        return;
    }
    // Both buttons are disabled now, not when the collect starts, because the sequence below
    // leaves a second in which a tap could begin another one.
    m_closeButton->setEnabled(false);
    m_currentItem->disableCollectBtn();
    IRewardItem* today = m_currentItem;
    // The first step only starts the scroll, which then runs during the delay. Both last one
    // second, so today's item is back in the middle when doCollect() is called.
    runAction(engine::Sequence::create(
        engine::CallFunction::create([this] { scrollToDay(m_dayIndex, kCentringSeconds); }),
        engine::Delay::create(kPauseSeconds), engine::CallFunction::create([today] { today->doCollect(); })));
    m_collectStarted = true;
}

// --- Collect ---

void DaysBonusPopup::onCollectButtonPressed(IRewardItem* /*item*/) {
    // The flows scroll the row themselves and then end the popup, so input must not move the row
    // or start another way out. Nothing in this class enables these controls again.
    m_scroller->setEnabled(false);
    m_leftArrow->setEnabled(false);
    m_rightArrow->setEnabled(false);
    m_closeButton->setEnabled(false);
}

void DaysBonusPopup::onProcessReward(IRewardItem* item) {
    GAME_ASSERT(item != nullptr, "Item cannot be nullptr!!");
    if (item->getRewards().size() == 1) {
        runRegularRewardCollectFlow(item);
    } else {
        runSpecialRewardCollectFlow(item);
    }
}

void DaysBonusPopup::runRegularRewardCollectFlow(IRewardItem* item) {
    GAME_ASSERT(item != nullptr, "Item cannot be nullptr!!");
    // After the last day the index wraps, so the first day is shown: with 7 days, index 6 leads to
    // 7 and so to 0. The delay matches the scroll time, and hide() leads to onHideFinished(),
    // which reports.
    runAction(engine::Sequence::create(
        engine::CallFunction::create([this] { scrollToDay(m_dayIndex + 1, kCentringSeconds); }),
        engine::Delay::create(kPauseSeconds), engine::CallFunction::create([this] { hide({}); })));
    m_collectStarted = true;
}

void DaysBonusPopup::runSpecialRewardCollectFlow(IRewardItem* item) {
    GAME_ASSERT(item != nullptr, "Item cannot be nullptr!!");
    // Set before the flash is played. This flow does not call hide(), so the report has to come
    // from the lambda or from the gift's callback.
    m_timeline->setLastFrameCallback([this, item] {
        // Hidden but kept in the scene: the gift popup holds a pointer to the item's rewards, and
        // the item belongs to this popup's row.
        setVisible(false);
        m_timeline->clearLastFrameCallback();
        // The gift becomes a sibling of this popup, so hiding this one does not hide the gift.
        engine::Node* parent = getParent();
        GiftRewardPopup* gift = GiftRewardPopup::create(
            &item->getRewards(), [this](const std::vector<ConsecutiveDailyRewardData>& rewards) {
                // The report may drop the last outside reference to this popup.
                engine::RefPtr<DaysBonusPopup> keep(this);
                // Reporting comes before removal for two reasons: the rewards may go away with the
                // items, and onExit() would otherwise find nothing reported and call the dismissal
                // callback.
                report(rewards);
                removeFromParent(true);
            });
        if (gift == nullptr || parent == nullptr) {
            engine::log(engine::LogLevel::Error, "DaysBonusPopup", "the gift of day %d cannot be shown", m_dayIndex + 1);
            engine::RefPtr<DaysBonusPopup> keep(this);
            // Without a gift popup the day is still reported, so the collect reaches the callback;
            // the order is the same as above.
            report(item->getRewards());
            removeFromParent(true);
            return;
        }
        gift->showPopup(parent);
    });
    m_timeline->play(kFlashAnimation, false);
    m_collectStarted = true;
}

void DaysBonusPopup::onHideFinished() {
    BasicPopup::onHideFinished();
    static const std::vector<ConsecutiveDailyRewardData> kNothing;
    // With no item for today the report still goes out, with an empty list.
    report(m_currentItem != nullptr ? m_currentItem->getRewards() : kNothing);
}

void DaysBonusPopup::report(const std::vector<ConsecutiveDailyRewardData>& rewards) {
    if (m_hasReported) {
        return;
    }
    // Set before the call, so that a callback which removes the popup does not set off the
    // dismissal in onExit() or a second report.
    m_hasReported = true;
    if (m_callback) {
        m_callback(m_dayIndex, rewards);
    }
}

void DaysBonusPopup::onExit() {
    BasicPopup::onExit();
    if (!m_hasReported && m_dismissCallback) {
        // Spent: a popup leaves once.
        const std::function<void()> dismissed = std::move(m_dismissCallback);
        // A moved-from std::function may still hold something, so it is emptied explicitly. The
        // call goes through the local copy, which does not depend on the member any more.
        m_dismissCallback = nullptr;
        dismissed();
    }
}
