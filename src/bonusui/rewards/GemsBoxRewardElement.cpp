/*
 * Shows an amount of gems: init loads the scene through the base class, then has showRewardTexts
 * write the number and adjust the panels.
 */
#include "bonusui/rewards/GemsBoxRewardElement.h"

#include "commonui/TextUtils.h"

GemsBoxRewardElement* GemsBoxRewardElement::create(const BoxRewardElementConfig& config, int64_t gems) {
    return createElement<GemsBoxRewardElement>(config, gems);
}

bool GemsBoxRewardElement::init(const BoxRewardElementConfig& config, int64_t gems) {
    if (!IBoxRewardElement::init(config)) {
        return false;
    }
    RewardTexts texts;
    texts.panels = PanelAdjustment::Always;
    texts.recordedNames = {"txtAmount", "txtAmount2", "openGraphic", "revealGraphic"};
    texts.amount = TextUtils::formatWithCommas(gems, -1);
    // nameLabels stays empty, so showRewardTexts writes the amount alone.
    return showRewardTexts(texts);
}
