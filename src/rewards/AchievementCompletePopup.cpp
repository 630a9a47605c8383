/*
 * Fills the achievement popup's texts and buttons and reports which way the player left it. Both
 * ways out share one slot, m_closeCallback: the double button overwrites it before closing, and
 * the end of the hide runs whatever it then holds. The choice therefore needs no flag, but the
 * slot must not be run or cleared before the hide has finished.
 */
#include "rewards/AchievementCompletePopup.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "engine/base/Assert.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"

// The popup joins the parent only after init succeeded, so a failed one is freed without ever
// being attached. Afterwards the parent's reference keeps it alive, and the returned pointer is
// not an owning one.
AchievementCompletePopup* AchievementCompletePopup::create(engine::Node* parent, const std::string& description,
                                                           int amount, const Callback& closeCallback,
                                                           const Callback& doubleCallback) {
    GAME_ASSERT(parent != nullptr, "parent should not be null");
    engine::RefPtr<AchievementCompletePopup> popup =
        NodeCreation::adopt(new (std::nothrow) AchievementCompletePopup(closeCallback, doubleCallback));
    if (!popup || !popup->init(description, amount)) {
        return nullptr;
    }
    parent->addChild(popup.get());
    return NodeCreation::autoreleased(popup);
}

AchievementCompletePopup::AchievementCompletePopup(const Callback& closeCallback, const Callback& doubleCallback)
    : m_doubleCallback(doubleCallback), m_closeCallback(closeCallback) {}

AchievementCompletePopup::~AchievementCompletePopup() = default;

// The base init has to succeed first, as the code below uses the popup layer and timeline it
// provides. The node names must match the scene file; renaming one there means changing it here
// too.
bool AchievementCompletePopup::init(const std::string& description, int amount) {
    if (!BasicPopup::init(kScene)) {
        return false;
    }
    m_popupLayer->runAction(m_timeline);
    engine::Node* popup = RequiredNode::descendant<engine::Node>(m_popupLayer, "popup");
    engine::Node* body = RequiredNode::descendant<engine::Node>(popup, "nodeTxtBody");
    CommonModuleUtils::setCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(body, "txtSpins"),
                                              description, true);
    CommonModuleUtils::setCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(body, "txtNumber"),
                                              TextUtils::formatWithCommas(amount, -1), true);
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(body, "txtAward"),
                                                       "ACHIEVEMENT_COMPLETE_POPUP_AWARD_TITLE", true);
    initCloseButton(popup, "btnClose");
    auto* pay = RequiredNode::child<engine::ui::Button>(popup, "btnPay");
    // The listener gets every phase of a touch, so the handler has to filter them itself.
    pay->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        doubleRewardBtnClickListener(sender, type);
    });
    engine::Node* watchVideo = RequiredNode::descendant<engine::Node>(pay, "nodeWatchVideoContent");
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(
        RequiredNode::child<engine::ui::BitmapText>(watchVideo, "txtReward"), "ACHIEVEMENT_COMPLETE_POPUP_DOUBLE_BUTTON",
        true);
    initDefaultAnimations("appear", "idle", "disappear");
    return true;
}

void AchievementCompletePopup::doubleRewardBtnClickListener(engine::Ref* /*sender*/,
                                                            engine::ui::Widget::TouchEventType type) {
    // Acts only when the press is completed on the button; a press that has just begun, moves or
    // is cancelled leaves the popup open.
    if (type != engine::ui::Widget::TouchEventType::Ended) {
        return;
    }
    // The popup now leaves the double way: only the double callback runs after the hide.
    m_closeCallback = m_doubleCallback;
    closePopupImpl();
}

void AchievementCompletePopup::playPopupAppearSFX() { SoundsHandler::playSfx(kAppearSound, false); }

// Runs after the hide animation for both buttons. An empty callback is skipped, so a popup made
// without a double callback reports nothing when left by the double button; it does not fall back
// to the close callback.
void AchievementCompletePopup::onHideFinished() {
    BasicPopup::onHideFinished();
    if (m_closeCallback) {
        m_closeCallback();
    }
}
