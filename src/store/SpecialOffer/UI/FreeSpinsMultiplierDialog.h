#pragma once

#include "store/SpecialOffer/UI/LimitedTimeSpecialOfferDialog.h"

// The free-spins multiplier offer: "x" and the factor the free spins won meanwhile are multiplied by.
class FreeSpinsMultiplierDialog : public LimitedTimeSpecialOfferDialog {
public:
    static constexpr const char* kScene = "SpecialOfferFreeSpinsMultiplier.csb";

    static FreeSpinsMultiplierDialog* create(const SpecialOfferDataModel& offer);
    using LimitedTimeSpecialOfferDialog::init;
    bool init() override;

private:
    explicit FreeSpinsMultiplierDialog(const SpecialOfferDataModel& offer) : LimitedTimeSpecialOfferDialog(offer) {}
};
