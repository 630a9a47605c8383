#pragma once

#include <cstdint>

#include "bonusui/rewards/IBoxRewardElement.h"

// Free spins a transition game gives, with their localized name; its panels follow the texts
// when the reward node asks for it.
class FreeSpinsTransBoxRewardElement : public IBoxRewardElement {
public:
    static FreeSpinsTransBoxRewardElement* create(const BoxRewardElementConfig& config, int32_t freeSpins);

    using IBoxRewardElement::init;
    virtual bool init(const BoxRewardElementConfig& config, int32_t freeSpins);

protected:
    friend class BasicCSBElement;
    FreeSpinsTransBoxRewardElement() = default;
};
