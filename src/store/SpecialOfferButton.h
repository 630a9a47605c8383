#pragma once

#include <functional>

#include "engine/ui/Button.h"
#include "store/SpecialOfferType.h"

// The special-offer button of a scene: the kind of the offer it shows and the owner's three
// callbacks.
class SpecialOfferButton : public engine::ui::Button {
public:
    using ButtonCB = std::function<void(SpecialOfferButton*, SpecialOfferType)>;
    using ShowCB = std::function<void(SpecialOfferButton*)>;
    using HideCB = std::function<void(SpecialOfferButton*)>;

    ENGINE_CREATE_FUNC(SpecialOfferButton);
    bool init() override;

    void setCallbacks(ButtonCB onPressed, ShowCB onShow, HideCB onHide);
    void enableButtons(bool enabled);
    // The offer the button shows; a press reports it.
    void setOfferType(SpecialOfferType type) { m_offerType = type; }
    SpecialOfferType getOfferType() const { return m_offerType; }
    // Shows or hides the button and tells the owner.
    void showButton();
    void hideButton();

protected:
    SpecialOfferButton() = default;

private:
    ButtonCB m_onPressed;
    ShowCB m_onShow;
    HideCB m_onHide;
    SpecialOfferType m_offerType = SpecialOfferType::NONE;
};
