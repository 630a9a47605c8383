#include "commonui/ForceVersionUpdatePopup.h"

#include <new>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"

namespace {
constexpr float kPressedScale = 0.9f;
}

ForceVersionUpdatePopup* ForceVersionUpdatePopup::create(engine::Node* parent, std::function<void()> onOk) {
    engine::RefPtr<ForceVersionUpdatePopup> popup = NodeCreation::adopt(new (std::nothrow) ForceVersionUpdatePopup());
    if (!popup) {
        return nullptr;
    }
    popup->m_onOk = std::move(onOk);
    if (!popup->init()) {
        return nullptr;
    }
    popup->showPopup(parent);
    return popup.get();  // owned by the parent from here on
}

bool ForceVersionUpdatePopup::init() {
    if (!BasicPopup::init(kScene)) {
        return false;
    }
    m_popupLayer->runAction(m_timeline);

    engine::Node* content = RequiredNode::descendant<engine::Node>(m_popupLayer, "popupContent");
    auto* title = RequiredNode::child<engine::ui::BitmapText>(content, "txtTitle");
    auto* description = RequiredNode::child<engine::ui::BitmapText>(content, "txtDescription");
    auto* ok = RequiredNode::child<engine::ui::Button>(content, "btnOK");
    auto* close = RequiredNode::descendant<engine::ui::Button>(content, "btnClose");

    ok->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        okBtnPressed(sender, type);
    });
    CommonModuleUtils::setButtonLocalizedLabel(ok, "update_ok_desc");
    close->setVisible(false);
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(title, "update_title", false);
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(description, "force_update_desc", true);
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

void ForceVersionUpdatePopup::okBtnPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType eventType) {
    CommonModuleUtils::applyTouchEventScale(sender, eventType, kPressedScale);
    if (eventType == engine::ui::Widget::TouchEventType::Ended) {
        closePopupImpl();
    }
}

void ForceVersionUpdatePopup::closePopupImpl() {
    playButtonClickSFX();
    if (m_onOk) {
        m_onOk();
    }
}
