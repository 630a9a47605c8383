#pragma once

#include <cstdint>

#include "bonusui/rewards/IBoxRewardElement.h"

// A jackpot by index, shown by the jackpot's name; an index without a name is a content error.
class JackpotBoxRewardElement : public IBoxRewardElement {
public:
    static JackpotBoxRewardElement* create(const BoxRewardElementConfig& config, int32_t jackpotIndex);

    using IBoxRewardElement::init;
    virtual bool init(const BoxRewardElementConfig& config, int32_t jackpotIndex);

protected:
    friend class BasicCSBElement;
    JackpotBoxRewardElement() = default;
};
