/*
 * Builds the bonus popup from its scene and handles a press on its connect button. A press takes
 * one of two paths: with a network and an openable address it marks the messenger channel as
 * processed, opens the link and hides; otherwise it shows the connection error and hides once that
 * is answered. Both paths end in onHideFinished(), which reports the press to the creator.
 */
#include "ads/FBMessengerBonusPopup.h"

#include <new>

#include "ads/ExternalUrl.h"
#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "commonui/RequiredNode.h"
#include "engine/base/WeakRef.h"
#include "engine/editor/Timeline.h"
#include "engine/services/KeyValueStore.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "services/routes/RouteManager.h"

FBMessengerBonusPopup* FBMessengerBonusPopup::create() {
    engine::RefPtr<FBMessengerBonusPopup> popup = NodeCreation::adopt(new (std::nothrow) FBMessengerBonusPopup());
    // On a failed init the RefPtr drops the half-built popup on return.
    if (!popup || !popup->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

FBMessengerBonusPopup::~FBMessengerBonusPopup() = default;

bool FBMessengerBonusPopup::init() {
    if (!BasicPopup::init(kScene)) {
        return false;
    }
    adjustPopupScale();
    m_popupLayer->runAction(m_timeline);
    engine::Node* container = RequiredNode::descendant<engine::Node>(m_popupLayer, "centerContainer");
    engine::Node* popup = RequiredNode::descendant<engine::Node>(container, "popup");
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(
        RequiredNode::child<engine::ui::BitmapText>(popup, "txtDiscription"), "FB/MESSENGER/BONUS/POPUP/MESSAGE", true);
    RequiredNode::child<engine::ui::Button>(popup, "btnMessage")
        ->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            btnConnectPressed(sender, type);
        });
    initCloseButton(popup, "btnClose");
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

void FBMessengerBonusPopup::btnConnectPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType touchEventType) {
    // Applied to every touch event, so the button's scale also follows touches that do not end as
    // a press.
    CommonModuleUtils::applyTouchEventScale(sender, touchEventType, kPressedScale);
    if (touchEventType != engine::ui::Widget::TouchEventType::Ended) {
        return;
    }
    playButtonClickSFX();
    // Set before the connection is checked, so the close callback hears true even when the player
    // only got the error.
    m_connectPressed = true;
    const std::string& path = CommonModule::getFBMessengerPath();
    // A refused address is no link at all: the player sees the same error as offline.
    if (CommonModuleUtils::isConnectedToNetwork() && ExternalUrl::isOpenable(path)) {
        RouteManager::getInstance()->setWasChannelProcessed(Route::Channel::MESSENGER);
        // The player leaves for the messenger app, which may be the end of this process.
        engine::KeyValueStore::getInstance()->flush();
        ExternalUrl::open(path, "FBMessengerBonusPopup");
        hide(nullptr);
        return;
    }
    if (!path.empty() && !ExternalUrl::isOpenable(path)) {
        ExternalUrl::open(path, "FBMessengerBonusPopup");  // refused: its one log line
    }
    disableAllTouches();  // until the error is read, the connect button cannot ask again
    NormalPopup* error = PopupFactory::createInternetConnectionErrorPopup(getParent(), "Internet_error_description");
    if (error == nullptr) {
        // With the touches disabled and no error popup to answer, the player could not leave this
        // popup, so it hides itself.
        hide(nullptr);
        return;
    }
    // The error popup keeps this callback and may outlive this popup; the weak reference then
    // gives null and nothing is hidden.
    engine::WeakRef<FBMessengerBonusPopup> self(this);
    error->m_pressedButtonCallback = [self](NormalPopup::PressedButtonType) {
        if (FBMessengerBonusPopup* popup = self.get()) {
            popup->hide(nullptr);
        }
    };
}

void FBMessengerBonusPopup::onHideFinished() {
    // The base class finishes first, so the creator's callback runs as the last step.
    BasicPopup::onHideFinished();
    if (m_closeCallback) {
        m_closeCallback(m_connectPressed);
    }
}
