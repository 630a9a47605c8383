/*
 * Builds one of two popup scenes, chosen by the reward, and turns a button press into a single
 * yes-or-no answer. The press only records the choice and starts hiding; the answer goes out from
 * onHideFinished, which every way of closing shares. The callback is therefore read late and can
 * be assigned after creation.
 */
#include "commonui/popups/ConnectPopup.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/TextUtils.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"

namespace {

constexpr float kPressedScale = 0.9f;

}  // namespace

ConnectPopup* ConnectPopup::create(int coinReward) {
    engine::RefPtr<ConnectPopup> popup = NodeCreation::adopt(new (std::nothrow) ConnectPopup());
    if (!popup || !popup->init(coinReward)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

ConnectPopup::ConnectPopup() = default;

ConnectPopup::~ConnectPopup() = default;

bool ConnectPopup::init(int coinReward) {
    // Any value other than 0 selects the incentive scene, its message and the coin label; 0
    // selects the plain ones.
    const bool incentive = coinReward != 0;
    if (!BasicPopup::init(incentive ? kIncentiveScene : kNonIncentiveScene)) {
        return false;
    }
    m_popupLayer->runAction(m_timeline);

    engine::Node* container = RequiredNode::descendant<engine::Node>(m_popupLayer, "centerContainer");
    engine::Node* popup = RequiredNode::descendant<engine::Node>(container, "popup");
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(
        RequiredNode::child<engine::ui::BitmapText>(popup, "txtMessageLine1"),
        incentive ? "FACEBOOK/LOGIN/MESSAGE2" : "FACEBOOK/LOGIN/MESSAGE", true);

    auto* connect = RequiredNode::child<engine::ui::Button>(popup, "btnFacebook");
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(
        RequiredNode::child<engine::ui::BitmapText>(connect, "txtConnect"), "FACEBOOK/LOGIN/CONNECT", false);
    // Capturing this is sound because the button is a descendant of the popup and goes away with
    // it.
    connect->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { btnConnectPressed(sender, type); });

    if (incentive) {
        CommonModuleUtils::setCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(popup, "txtCoinAmount"),
                                                  TextUtils::formatWithCommas(coinReward, -1), false);
    }
    initCloseButton(popup, "btnClose");
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

void ConnectPopup::btnConnectPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // Runs for every touch type, so that the button can shrink on a press and recover on release
    // or cancel. Only a completed tap goes further.
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressedScale);
    if (type != engine::ui::Widget::TouchEventType::Ended) {
        return;
    }
    playButtonClickSFX();
    // Must be set before hiding starts, because onHideFinished passes on this flag.
    m_connectPressed = true;
    hide({});
}

void ConnectPopup::onHideFinished() {
    if (m_connectCallback) {
        m_connectCallback(m_connectPressed);
    }
}
