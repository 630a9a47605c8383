#include "store/SpecialOfferButton.h"

#include <utility>

#include "commonui/CommonModuleUtils.h"

bool SpecialOfferButton::init() {
    if (!engine::ui::Button::init()) {
        return false;
    }
    loadTextureNormal("TopBar_button.png");
    setScale9Enabled(true);
    setContentSize(engine::Size(160, 160));
    addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::Ended && m_onPressed) {
            m_onPressed(this, m_offerType);
        }
    });
    return true;
}

void SpecialOfferButton::setCallbacks(ButtonCB onPressed, ShowCB onShow, HideCB onHide) {
    m_onPressed = std::move(onPressed);
    m_onShow = std::move(onShow);
    m_onHide = std::move(onHide);
}

void SpecialOfferButton::enableButtons(bool enabled) {
    CommonModuleUtils::setEnabled(this, enabled, engine::Color3B(192, 192, 192));
}

void SpecialOfferButton::showButton() {
    setVisible(true);
    if (m_onShow) {
        m_onShow(this);
    }
}

void SpecialOfferButton::hideButton() {
    setVisible(false);
    if (m_onHide) {
        m_onHide(this);
    }
}
