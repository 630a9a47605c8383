/*
 * Turns the currency and amount a popup reports into gem or coin changes on the player's progress.
 * The three rules differ in the label passed with coins and in how they treat amounts and unknown
 * kinds. Two of them also return what was credited.
 */
#include "shell/links/LinkCrediting.h"

#include <string>

#include "level/progress/PlayerProgressManager.h"
#include "platform/DeviceLog.h"

namespace linkcrediting {

void creditByShopRule(PlayerProgressManager& player, Currency currency, long long amount) {
    // An amount of 0, as from a store with no running promotion, must not reach the progress
    // manager.
    if (amount <= 0) {
        return;
    }
    if (currency == Currency::GEMS) {
        player.changeGemsBy(amount, true, false, true);
    } else if (currency == Currency::COINS) {
        player.rewardCredits("shop", amount, true, false, true);
    }
}

std::vector<Reward> creditByRouteRule(PlayerProgressManager& player, Currency currency, long long amount) {
    if (currency == Currency::GEMS) {
        player.changeGemsBy(amount, true, false, true);
    } else if (currency == Currency::COINS) {
        player.rewardCredits("collect", amount, true, false, true);
    } else {
        return {};
    }
    // There is no lower bound in this rule, so a reported 0 is listed as well.
    return {Reward{currency, amount}};
}

std::vector<Reward> creditByDailyBonusRule(PlayerProgressManager& player,
                                           const std::vector<ConsecutiveDailyRewardData>& rewards) {
    std::vector<Reward> paid;
    // Entries are paid in input order; kinds 1, 5, 2 give a coins reward, a log line and a gems
    // reward, so the result holds two entries.
    for (const ConsecutiveDailyRewardData& reward : rewards) {
        if (reward.type == 2) {
            player.changeGemsBy(reward.amount, true, true, true);
            paid.push_back(Reward{Currency::GEMS, reward.amount});
        } else if (reward.type == 1) {
            player.rewardCredits("dailybonus", reward.amount, true, true, true);
            paid.push_back(Reward{Currency::COINS, reward.amount});
        } else {
            platform::deviceLog(platform::LogPriority::Error, "DailyBonusPopupLink",
                                "Unknown daily reward kind " + std::to_string(reward.type));
        }
    }
    return paid;
}

}  // namespace linkcrediting
