#pragma once

#include <cstdint>

#include "bonusui/rewards/IBoxRewardElement.h"

// The coins a box holds, short ("1.23M") unless the reward node asks for the full number with
// its user data "FORMAT_WITH_COMMAS" (exactly so). Its panels always follow the amount.
class CoinsBoxRewardElement : public IBoxRewardElement {
public:
    static constexpr const char* kFullNumberUserData = "FORMAT_WITH_COMMAS";

    static CoinsBoxRewardElement* create(const BoxRewardElementConfig& config, int64_t coins);

    using IBoxRewardElement::init;
    virtual bool init(const BoxRewardElementConfig& config, int64_t coins);

protected:
    friend class BasicCSBElement;
    CoinsBoxRewardElement() = default;
};
