#pragma once

#include <cstdint>

#include "bonusui/rewards/IBoxRewardElement.h"

// The gems a box holds, always written in full; its panels always follow the amount.
class GemsBoxRewardElement : public IBoxRewardElement {
public:
    static GemsBoxRewardElement* create(const BoxRewardElementConfig& config, int64_t gems);

    using IBoxRewardElement::init;
    virtual bool init(const BoxRewardElementConfig& config, int64_t gems);

protected:
    friend class BasicCSBElement;
    GemsBoxRewardElement() = default;
};
