#pragma once

#include <vector>

#include "commonui/Currency.h"
#include "rewards/ConsecutiveDailyRewardData.h"
#include "services/analytics/Reward.h"

class PlayerProgressManager;

// How the popup links pay out what their popups report.
namespace linkcrediting {

// A shop's answer: only amounts above 0 of coins or gems, with the flags true,
// false, true.
void creditByShopRule(PlayerProgressManager& player, Currency currency, long long amount);
// A reward route's collect: coins or gems as reported; the reward paid, or none
// for another currency.
std::vector<Reward> creditByRouteRule(PlayerProgressManager& player, Currency currency, long long amount);
// A days bonus: kind 1 coins, kind 2 gems, with the flags true, true, true; any
// other kind is logged and skipped.
std::vector<Reward> creditByDailyBonusRule(PlayerProgressManager& player,
                                           const std::vector<ConsecutiveDailyRewardData>& rewards);

}  // namespace linkcrediting
