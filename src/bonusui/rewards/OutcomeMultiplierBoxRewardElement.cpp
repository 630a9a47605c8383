/*
 * Shows an outcome multiplier as "X" and a number. The static multiplierTexts decides the wording
 * without touching an element, so other kinds can use it too.
 */
#include "bonusui/rewards/OutcomeMultiplierBoxRewardElement.h"

#include <cmath>
#include <limits>

#include "commonui/TextUtils.h"

OutcomeMultiplierBoxRewardElement* OutcomeMultiplierBoxRewardElement::create(const BoxRewardElementConfig& config,
                                                                             float multiplier) {
    return createElement<OutcomeMultiplierBoxRewardElement>(config, multiplier);
}

bool OutcomeMultiplierBoxRewardElement::init(const BoxRewardElementConfig& config, float multiplier) {
    if (!IBoxRewardElement::init(config)) {
        return false;
    }
    return showRewardTexts(multiplierTexts(multiplier));
}

IBoxRewardElement::RewardTexts OutcomeMultiplierBoxRewardElement::multiplierTexts(float multiplier) {
    // Whole within a float's epsilon: written without a decimal point.
    const float epsilon = std::numeric_limits<float>::epsilon();
    // Epsilon is added before the floor so that 0.99999994 rounds down to 1, not 0, and counts as
    // whole. For 1.5 the floor is 1 and the difference 0.5, so one decimal is written.
    const bool whole = std::fabs(multiplier - std::floor(multiplier + epsilon)) < epsilon;
    RewardTexts texts;
    texts.nameLabels = {"txtMultiplier", "txtMultiplierReveal"};
    texts.nameKey = "MULTIPLIER_LABEL";
    texts.amount = "X" + TextUtils::formatWithCommas(multiplier, whole ? 0 : 1);
    return texts;
}
