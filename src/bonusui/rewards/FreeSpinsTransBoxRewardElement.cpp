/*
 * Builds a reward that shows a count of free spins. Once the base class has loaded the scene, init
 * describes the texts and showRewardTexts writes them.
 */
#include "bonusui/rewards/FreeSpinsTransBoxRewardElement.h"

#include "commonui/TextUtils.h"

FreeSpinsTransBoxRewardElement* FreeSpinsTransBoxRewardElement::create(const BoxRewardElementConfig& config,
                                                                       int32_t freeSpins) {
    return createElement<FreeSpinsTransBoxRewardElement>(config, freeSpins);
}

bool FreeSpinsTransBoxRewardElement::init(const BoxRewardElementConfig& config, int32_t freeSpins) {
    if (!IBoxRewardElement::init(config)) {
        return false;
    }
    RewardTexts texts;
    texts.panels = PanelAdjustment::WhenAsked;
    // The name labels are recorded beside the amounts because both get new text, so both can
    // change the width a panel needs.
    texts.recordedNames = {"txtAmount", "txtAmount2", "txtFreeSpins", "txtFreeSpinsReveal"};
    texts.nameLabels = {"txtFreeSpins", "txtFreeSpinsReveal"};
    // A count of 1 takes the singular key; 0 or 5 takes the plural one.
    texts.nameKey = countKey(freeSpins, "FREESPINS_TRANSITION_LABEL", "FREESPINS_TRANSITION_LABEL_PLURAL");
    texts.amount = TextUtils::formatWithCommas(freeSpins, -1);
    return showRewardTexts(texts);
}
