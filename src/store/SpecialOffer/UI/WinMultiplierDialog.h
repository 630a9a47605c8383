#pragma once

#include "store/SpecialOffer/UI/LimitedTimeSpecialOfferDialog.h"

// The win multiplier offer: "x" and the factor every win is multiplied by while it runs.
class WinMultiplierDialog : public LimitedTimeSpecialOfferDialog {
public:
    static constexpr const char* kScene = "SpecialOfferWinMultiplier.csb";

    static WinMultiplierDialog* create(const SpecialOfferDataModel& offer);
    using LimitedTimeSpecialOfferDialog::init;
    bool init() override;

private:
    explicit WinMultiplierDialog(const SpecialOfferDataModel& offer) : LimitedTimeSpecialOfferDialog(offer) {}
};
