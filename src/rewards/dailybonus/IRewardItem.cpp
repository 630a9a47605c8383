/*
 * Builds one day of the carousel from its editor scene and runs its collect. init comes first: it
 * loads the scene and its timeline and compares the day with the current one to pick the caption,
 * the button's visibility and the resting frame. A tap and a direct doCollect share one path: the
 * delegate hears that the collect began, the subclass's processCollectFlow runs, and its callback
 * tells the delegate that the item's part is over.
 */
#include "rewards/dailybonus/IRewardItem.h"

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "engine/base/Assert.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "rewards/dailybonus/IRewardItemDelegate.h"

namespace {
constexpr const char* kDayText = "CONSECUTIVE_DAILY_BONUS/REWARD_ITEM/DAY_X";
constexpr const char* kTodayText = "CONSECUTIVE_DAILY_BONUS/REWARD_ITEM/TODAY";
constexpr const char* kCollectText = "CONSECUTIVE_DAILY_BONUS/REWARD_ITEM/COLLECT_BUTTON";
}  // namespace

IRewardItem::~IRewardItem() {
    // Balances the retain in init; the pointer is still null if init stopped before the timeline
    // was loaded.
    if (m_timeline != nullptr) {
        m_timeline->release();
    }
}

bool IRewardItem::init(const std::string& sceneFile, int dayIndex, int currentDayIndex) {
    if (!engine::Node::init()) {
        return false;
    }
    m_dayIndex = dayIndex;
    m_currentDayIndex = currentDayIndex;
    engine::Node* csbNode = engine::SceneLoader::createNode(sceneFile);
    GAME_ASSERT(csbNode != nullptr, "csbNode should not be null. Maybe file name is incorrect.");
    addChild(csbNode);
    m_timeline = engine::SceneLoader::createTimeline(sceneFile);
    GAME_ASSERT(m_timeline != nullptr, "csbNode should not be null. Maybe file name is incorrect.");
    // The item holds its own reference, so m_timeline does not depend on the node's running
    // actions to stay valid.
    m_timeline->retain();
    csbNode->runAction(m_timeline);

    m_rootNode = csbNode;
    m_rootNode->setScale(kItemScale);
    m_content = RequiredNode::child<engine::Node>(m_rootNode, "allContent");
    // Only the scene node is scaled, not the item, so the size it takes up is worked out here: a
    // base 200 wide gives an item 140 wide.
    const engine::Size& base = RequiredNode::child<engine::Node>(m_content, "base")->getContentSize();
    m_itemSize = engine::Size(base.width * kItemScale, base.height * kItemScale);

    auto* day = RequiredNode::child<engine::ui::BitmapText>(m_content, "txtDay");
    if (isToday()) {
        CommonModuleUtils::setLocalizedCaptionAndFitBounds(day, kTodayText, true);
    } else {
        // Day indices count from 0 and captions from 1, so index 6 reads as day 7.
        const std::string number = TextUtils::formatWithCommas(dayIndex + 1, -1);
        CommonModuleUtils::setCaptionAndFitBounds(day, LocalizationHandler::getLocalizedValue(kDayText, 1, number.c_str()),
                                                  true);
    }
    m_collectButton = RequiredNode::child<engine::ui::Button>(m_content, "btnCollect");
    CommonModuleUtils::setButtonLocalizedLabel(m_collectButton, kCollectText);
    m_collectButton->setVisible(isToday());
    m_collectButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { btnCollectPressed(sender, type); });
    // A past day rests on the end of its timeline, where its day is marked done.
    m_timeline->pauseAtFrame(dayIndex < currentDayIndex ? m_timeline->getDuration() : 0);
    return true;
}

void IRewardItem::setOpacity(uint8_t opacity) {
    engine::Node::setOpacity(opacity);
    // The scene node is null until init has loaded it; an earlier call sets the item's own opacity
    // alone.
    if (m_rootNode != nullptr) {
        m_rootNode->setOpacity(opacity);
    }
}

void IRewardItem::btnCollectPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // Checked before the scaling, so a button whose collect has begun no longer reacts to touches
    // at all.
    if (!m_collectEnabled) {
        return;
    }
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressedScale);
    if (type == engine::ui::Widget::TouchEventType::Ended) {
        SoundsHandler::playSfx(kCollectSound, false);
        doCollect();
    }
}

void IRewardItem::doCollect() {
    // Cleared before the delegate or the flow runs, so a tap during the flow is ignored. The flag
    // is not tested here: btnCollectPressed does that, and other callers can ask isCollectEnabled
    // first.
    m_collectEnabled = false;
    if (m_delegate != nullptr) {
        m_delegate->onCollectButtonPressed(this);
    }
    // The callback may run much later and captures a bare this, so the item must outlive its flow.
    // The delegate is read again at that moment; one cleared in between gets no second report.
    processCollectFlow([this] {
        if (m_delegate != nullptr) {
            m_delegate->onProcessReward(this);
        }
    });
}
