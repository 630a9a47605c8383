/*
 * Shows a multiplier for the next round, with the scene loaded by the base class and the texts
 * built by OutcomeMultiplierBoxRewardElement.
 */
#include "bonusui/rewards/NextRoundOutcomeMultiplierBoxRewardElement.h"

#include "bonusui/rewards/OutcomeMultiplierBoxRewardElement.h"

NextRoundOutcomeMultiplierBoxRewardElement* NextRoundOutcomeMultiplierBoxRewardElement::create(
    const BoxRewardElementConfig& config, float multiplier) {
    return createElement<NextRoundOutcomeMultiplierBoxRewardElement>(config, multiplier);
}

bool NextRoundOutcomeMultiplierBoxRewardElement::init(const BoxRewardElementConfig& config, float multiplier) {
    if (!IBoxRewardElement::init(config)) {
        return false;
    }
    // A change to multiplierTexts shows here too, so both scenes need the same label names.
    return showRewardTexts(OutcomeMultiplierBoxRewardElement::multiplierTexts(multiplier));
}
