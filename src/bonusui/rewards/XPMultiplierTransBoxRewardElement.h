#pragma once

#include <cstdint>

#include "bonusui/rewards/IBoxRewardElement.h"

// The experience multiplier a transition game gives; its panels follow the texts when the
// reward node asks for it.
class XPMultiplierTransBoxRewardElement : public IBoxRewardElement {
public:
    static XPMultiplierTransBoxRewardElement* create(const BoxRewardElementConfig& config, int32_t multiplier);

    using IBoxRewardElement::init;
    virtual bool init(const BoxRewardElementConfig& config, int32_t multiplier);

protected:
    friend class BasicCSBElement;
    XPMultiplierTransBoxRewardElement() = default;
};
