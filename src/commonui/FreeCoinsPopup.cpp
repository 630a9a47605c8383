#include "commonui/FreeCoinsPopup.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"

FreeCoinsPopup* FreeCoinsPopup::create(const std::shared_ptr<IEngineDelegate>& engineDelegate,
                                       const std::function<void()>& closeCallback) {
    engine::RefPtr<FreeCoinsPopup> popup =
        NodeCreation::adopt(new (std::nothrow) FreeCoinsPopup(engineDelegate, closeCallback));
    if (!popup || !popup->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

FreeCoinsPopup::FreeCoinsPopup(const std::shared_ptr<IEngineDelegate>& engineDelegate,
                               const std::function<void()>& closeCallback)
    : m_engineDelegate(engineDelegate), m_closeCallback(closeCallback) {}

bool FreeCoinsPopup::init() {
    if (!BasicPopup::init(kScene)) {
        return false;
    }
    m_popupLayer->runAction(m_timeline);
    engine::Node* container = RequiredNode::child<engine::Node>(m_popupLayer, "centerContainer");
    engine::Node* popup = RequiredNode::child<engine::Node>(container, "popup");
    initCloseButton(popup, "btnClose");
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(popup, "txtTitle"),
                                                       "FREE_COINS_POPUP/TITLE", false);
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

void FreeCoinsPopup::onHideFinished() {
    if (m_closeCallback) {
        m_closeCallback();
    }
}
