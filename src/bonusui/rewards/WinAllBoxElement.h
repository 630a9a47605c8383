#pragma once

#include "bonusui/rewards/IBoxRewardElement.h"

// A box that wins every box of the round; it shows no value, only its scene.
class WinAllBoxElement : public IBoxRewardElement {
public:
    static WinAllBoxElement* create(const BoxRewardElementConfig& config);

protected:
    friend class BasicCSBElement;
    WinAllBoxElement() = default;
};
