/*
 * Shows a multiplier as a formatted number under a localized name. init loads the scene through
 * the base class, then has showRewardTexts write both.
 */
#include "bonusui/rewards/MultiplierTransBoxRewardElement.h"

#include "commonui/TextUtils.h"

MultiplierTransBoxRewardElement* MultiplierTransBoxRewardElement::create(const BoxRewardElementConfig& config,
                                                                         int32_t multiplier) {
    return createElement<MultiplierTransBoxRewardElement>(config, multiplier);
}

bool MultiplierTransBoxRewardElement::init(const BoxRewardElementConfig& config, int32_t multiplier) {
    if (!IBoxRewardElement::init(config)) {
        return false;
    }
    RewardTexts texts;
    texts.panels = PanelAdjustment::WhenAsked;
    // Both the amount and the name labels are recorded, since a longer translation can change the
    // needed width as much as a longer number.
    texts.recordedNames = {"txtAmount", "txtAmount2", "txtMultiplier", "txtMultiplierReveal"};
    texts.nameLabels = {"txtMultiplier", "txtMultiplierReveal"};
    texts.nameKey = "MULTIPLIER_TRANSITION_LABEL";
    texts.amount = TextUtils::formatWithCommas(multiplier, -1);
    return showRewardTexts(texts);
}
