#pragma once

#include <cstdint>

#include "bonusui/rewards/IBoxRewardElement.h"

// The win multiplier a transition game gives; its panels follow the texts when the reward
// node asks for it.
class MultiplierTransBoxRewardElement : public IBoxRewardElement {
public:
    static MultiplierTransBoxRewardElement* create(const BoxRewardElementConfig& config, int32_t multiplier);

    using IBoxRewardElement::init;
    virtual bool init(const BoxRewardElementConfig& config, int32_t multiplier);

protected:
    friend class BasicCSBElement;
    MultiplierTransBoxRewardElement() = default;
};
