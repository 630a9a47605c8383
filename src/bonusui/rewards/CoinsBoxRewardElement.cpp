/*
 * Formats a coin amount in one of two ways and passes it to showRewardTexts, along with the names
 * of the nodes to record.
 */
#include "bonusui/rewards/CoinsBoxRewardElement.h"

#include "commonui/TextUtils.h"
#include "services/analytics/AnalyticsHandler.h"

CoinsBoxRewardElement* CoinsBoxRewardElement::create(const BoxRewardElementConfig& config, int64_t coins) {
    return createElement<CoinsBoxRewardElement>(config, coins);
}

bool CoinsBoxRewardElement::init(const BoxRewardElementConfig& config, int64_t coins) {
    if (!IBoxRewardElement::init(config)) {
        return false;
    }
    AnalyticsHandler::postCrashlyticsCustomLog("BonusGameEngine : Inside CoinsBoxRewardElement when Graphic Not Null");
    RewardTexts texts;
    texts.panels = PanelAdjustment::Always;
    texts.recordedNames = {"txtAmount", "txtAmount2", "openGraphic", "revealGraphic"};
    // The format is chosen once, during init, so changing the node's user data later has no effect
    // on the text. The full form writes 1234567 as 1,234,567.
    texts.amount = getNodeRewardUserData() == kFullNumberUserData ? TextUtils::formatWithCommas(coins, -1)
                                                                  : TextUtils::makeShortScaledString(coins, 2);
    return showRewardTexts(texts);
}
