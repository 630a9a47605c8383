#pragma once

#include "store/SpecialOffer/UI/LimitedTimeSpecialOfferDialog.h"

// The level-up bonus multiplier offer: "x", the factor and the level-up prompt.
class LevelUpBonusMultiplierDialog : public LimitedTimeSpecialOfferDialog {
public:
    static constexpr const char* kScene = "SpecialOfferLevelUpBonusMultiplier.csb";

    static LevelUpBonusMultiplierDialog* create(const SpecialOfferDataModel& offer);
    using LimitedTimeSpecialOfferDialog::init;
    bool init() override;
    void initMultiplier() override;

private:
    explicit LevelUpBonusMultiplierDialog(const SpecialOfferDataModel& offer) : LimitedTimeSpecialOfferDialog(offer) {}
};
