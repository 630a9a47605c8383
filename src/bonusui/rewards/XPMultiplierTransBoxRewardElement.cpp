/*
 * Shows an experience multiplier as a formatted number under a localized name. init loads the
 * scene through the base class, then has showRewardTexts write both.
 */
#include "bonusui/rewards/XPMultiplierTransBoxRewardElement.h"

#include "commonui/TextUtils.h"

XPMultiplierTransBoxRewardElement* XPMultiplierTransBoxRewardElement::create(const BoxRewardElementConfig& config,
                                                                             int32_t multiplier) {
    return createElement<XPMultiplierTransBoxRewardElement>(config, multiplier);
}

bool XPMultiplierTransBoxRewardElement::init(const BoxRewardElementConfig& config, int32_t multiplier) {
    if (!IBoxRewardElement::init(config)) {
        return false;
    }
    RewardTexts texts;
    texts.panels = PanelAdjustment::WhenAsked;
    // These names must cover the name labels below as well as the amounts, or a change in the
    // name's width would not reach the panels.
    texts.recordedNames = {"txtAmount", "txtAmount2", "txtXPMultiplier", "txtXPMultiplierReveal"};
    texts.nameLabels = {"txtXPMultiplier", "txtXPMultiplierReveal"};
    texts.nameKey = "XPMULTIPLIER_TRANSITION_LABEL";
    texts.amount = TextUtils::formatWithCommas(multiplier, -1);
    return showRewardTexts(texts);
}
