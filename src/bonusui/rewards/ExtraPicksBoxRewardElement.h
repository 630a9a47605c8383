#pragma once

#include <cstdint>
#include <string>

#include "bonusui/rewards/IBoxRewardElement.h"

// Picks added to the running round: "+3" under the pick name; its panels always follow the
// texts.
class ExtraPicksBoxRewardElement : public IBoxRewardElement {
public:
    // The texts of a picks reward whose amount is `amount`; the next round's picks read the same.
    static RewardTexts picksTexts(int32_t picks, const std::string& amount);

    static ExtraPicksBoxRewardElement* create(const BoxRewardElementConfig& config, int32_t picks);

    using IBoxRewardElement::init;
    virtual bool init(const BoxRewardElementConfig& config, int32_t picks);

protected:
    friend class BasicCSBElement;
    ExtraPicksBoxRewardElement() = default;
};
