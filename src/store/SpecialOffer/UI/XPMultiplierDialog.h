#pragma once

#include "store/SpecialOffer/UI/LimitedTimeSpecialOfferDialog.h"

// The experience multiplier offer: the factor, "x" and the experience prompt; its purchase button
// keeps its size when pressed.
class XPMultiplierDialog : public LimitedTimeSpecialOfferDialog {
public:
    static constexpr const char* kScene = "SpecialOfferXPMultiplier.csb";

    static XPMultiplierDialog* create(const SpecialOfferDataModel& offer);
    using LimitedTimeSpecialOfferDialog::init;
    bool init() override;
    void initMultiplier() override;
    bool purchaseButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

private:
    explicit XPMultiplierDialog(const SpecialOfferDataModel& offer) : LimitedTimeSpecialOfferDialog(offer) {}
};
