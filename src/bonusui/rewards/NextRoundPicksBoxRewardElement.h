#pragma once

#include <cstdint>

#include "bonusui/rewards/IBoxRewardElement.h"

// Picks carried to the next round: the number alone, under the pick name; its panels always
// follow the texts.
class NextRoundPicksBoxRewardElement : public IBoxRewardElement {
public:
    static NextRoundPicksBoxRewardElement* create(const BoxRewardElementConfig& config, int32_t picks);

    using IBoxRewardElement::init;
    virtual bool init(const BoxRewardElementConfig& config, int32_t picks);

protected:
    friend class BasicCSBElement;
    NextRoundPicksBoxRewardElement() = default;
};
