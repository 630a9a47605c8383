#pragma once

#include "bonusui/rewards/IBoxRewardElement.h"

// A multiplier of the next round's outcome, written as the running round's.
class NextRoundOutcomeMultiplierBoxRewardElement : public IBoxRewardElement {
public:
    static NextRoundOutcomeMultiplierBoxRewardElement* create(const BoxRewardElementConfig& config, float multiplier);

    using IBoxRewardElement::init;
    virtual bool init(const BoxRewardElementConfig& config, float multiplier);

protected:
    friend class BasicCSBElement;
    NextRoundOutcomeMultiplierBoxRewardElement() = default;
};
