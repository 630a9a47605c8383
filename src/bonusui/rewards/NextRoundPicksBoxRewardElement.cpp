/*
 * Shows a number of picks for the next round, borrowing the texts of ExtraPicksBoxRewardElement
 * once the base class has loaded the scene.
 */
#include "bonusui/rewards/NextRoundPicksBoxRewardElement.h"

#include "bonusui/rewards/ExtraPicksBoxRewardElement.h"
#include "commonui/TextUtils.h"

NextRoundPicksBoxRewardElement* NextRoundPicksBoxRewardElement::create(const BoxRewardElementConfig& config,
                                                                       int32_t picks) {
    return createElement<NextRoundPicksBoxRewardElement>(config, picks);
}

bool NextRoundPicksBoxRewardElement::init(const BoxRewardElementConfig& config, int32_t picks) {
    if (!IBoxRewardElement::init(config)) {
        return false;
    }
    // The count is passed beside the formatted amount, which here carries no plus sign.
    return showRewardTexts(ExtraPicksBoxRewardElement::picksTexts(picks, TextUtils::formatWithCommas(picks, -1)));
}
