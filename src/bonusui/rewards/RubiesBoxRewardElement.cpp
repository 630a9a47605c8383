/*
 * Shows a count of rubies under its localized name, written by showRewardTexts once the base class
 * has loaded the scene.
 */
#include "bonusui/rewards/RubiesBoxRewardElement.h"

#include "commonui/TextUtils.h"

RubiesBoxRewardElement* RubiesBoxRewardElement::create(const BoxRewardElementConfig& config, int32_t rubies) {
    return createElement<RubiesBoxRewardElement>(config, rubies);
}

bool RubiesBoxRewardElement::init(const BoxRewardElementConfig& config, int32_t rubies) {
    if (!IBoxRewardElement::init(config)) {
        return false;
    }
    RewardTexts texts;
    texts.nameLabels = {"txtRubies", "txtRubiesReveal"};
    // One ruby takes the singular key; 0 or 20 takes the plural.
    texts.nameKey = countKey(rubies, "RUBY_LABEL", "RUBY_LABEL_PLURAL");
    texts.amount = TextUtils::formatWithCommas(rubies, -1);
    return showRewardTexts(texts);
}
