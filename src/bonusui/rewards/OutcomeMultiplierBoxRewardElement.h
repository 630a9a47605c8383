#pragma once

#include "bonusui/rewards/IBoxRewardElement.h"

// A multiplier of the round's outcome: "X2" for a whole one, "X1.5" (one decimal) otherwise.
class OutcomeMultiplierBoxRewardElement : public IBoxRewardElement {
public:
    // The texts of an outcome multiplier; the next round's multiplier reads the same.
    static RewardTexts multiplierTexts(float multiplier);

    static OutcomeMultiplierBoxRewardElement* create(const BoxRewardElementConfig& config, float multiplier);

    using IBoxRewardElement::init;
    virtual bool init(const BoxRewardElementConfig& config, float multiplier);

protected:
    friend class BasicCSBElement;
    OutcomeMultiplierBoxRewardElement() = default;
};
