#include "commonui/SettingsPopup.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"

SettingsPopup* SettingsPopup::create(const std::function<void()>& closeCallback) {
    engine::RefPtr<SettingsPopup> popup = NodeCreation::adopt(new (std::nothrow) SettingsPopup(closeCallback));
    if (!popup || !popup->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

SettingsPopup::SettingsPopup(const std::function<void()>& closeCallback) : m_closeCallback(closeCallback) {}

bool SettingsPopup::init() {
    if (!BasicPopup::init(kScene)) {
        return false;
    }
    m_popupLayer->runAction(m_timeline);
    adjustPopupScale();
    engine::Node* container = RequiredNode::child<engine::Node>(m_popupLayer, "centerContainer");
    engine::Node* popup = RequiredNode::child<engine::Node>(container, "popup");
    initCloseButton(popup, "btnClose");
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(popup, "txtTitle"),
                                                       "SETTINGS_POPUP/TITLE", false);
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

void SettingsPopup::onHideFinished() {
    if (m_closeCallback) {
        m_closeCallback();
    }
}
