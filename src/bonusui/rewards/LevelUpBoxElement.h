#pragma once

#include "bonusui/rewards/IBoxRewardElement.h"

// A box that leads to another round; it shows no value, only its scene.
class LevelUpBoxElement : public IBoxRewardElement {
public:
    static LevelUpBoxElement* create(const BoxRewardElementConfig& config);

protected:
    friend class BasicCSBElement;
    LevelUpBoxElement() = default;
};
