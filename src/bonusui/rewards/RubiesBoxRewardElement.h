#pragma once

#include <cstdint>

#include "bonusui/rewards/IBoxRewardElement.h"

// The rubies (experience bonus) a box holds, with their localized name.
class RubiesBoxRewardElement : public IBoxRewardElement {
public:
    static RubiesBoxRewardElement* create(const BoxRewardElementConfig& config, int32_t rubies);

    using IBoxRewardElement::init;
    virtual bool init(const BoxRewardElementConfig& config, int32_t rubies);

protected:
    friend class BasicCSBElement;
    RubiesBoxRewardElement() = default;
};
