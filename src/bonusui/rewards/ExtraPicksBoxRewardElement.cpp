/*
 * Shows extra picks as an amount with a plus sign and a caption in singular or plural form.
 */
#include "bonusui/rewards/ExtraPicksBoxRewardElement.h"

#include "commonui/TextUtils.h"

ExtraPicksBoxRewardElement* ExtraPicksBoxRewardElement::create(const BoxRewardElementConfig& config, int32_t picks) {
    return createElement<ExtraPicksBoxRewardElement>(config, picks);
}

bool ExtraPicksBoxRewardElement::init(const BoxRewardElementConfig& config, int32_t picks) {
    if (!IBoxRewardElement::init(config)) {
        return false;
    }
    // The sign is put in front of the formatted number: 3 picks read "+3".
    return showRewardTexts(picksTexts(picks, "+" + TextUtils::formatWithCommas(picks, -1)));
}

// The count only selects the caption key, and the amount is shown as passed in, so a caller can
// supply differently formatted text for the same count.
IBoxRewardElement::RewardTexts ExtraPicksBoxRewardElement::picksTexts(int32_t picks, const std::string& amount) {
    RewardTexts texts;
    texts.panels = PanelAdjustment::Always;
    texts.recordedNames = {"txtAmount", "txtAmount2", "txtPicks", "txtPicksReveal"};
    texts.nameLabels = {"txtPicks", "txtPicksReveal"};
    texts.nameKey = countKey(picks, "PICK_LABEL", "PICK_LABEL_PLURAL");
    texts.amount = amount;
    return texts;
}
