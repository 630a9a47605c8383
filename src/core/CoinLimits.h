#pragma once

#include <cstdint>
#include <limits>

// How far the numbers of files from outside (level pay tables, bonus games) may multiply a bet.
// A coin amount is a signed 64-bit number; every factor below, applied to the largest bet, still
// fits one with room for the game's own multipliers on top, so a bound checked once where a file
// is read keeps every later product in range. The products saturate as well, for bets past it.
namespace coin_limits {

constexpr int64_t kMaxCoins = std::numeric_limits<int64_t>::max();
// Far above any bet a ladder offers.
constexpr int64_t kLargestBet = 1'000'000'000'000;
// A bonus box pays bet × factor.
constexpr double kMaxBetMultiplier = 1'000'000.0;
// A pay-table row pays bet / 10 × reward.
constexpr int kMaxPayTableReward = 10'000'000;

static_assert(kMaxBetMultiplier * static_cast<double>(kLargestBet) * 8 < static_cast<double>(kMaxCoins),
              "a bonus factor at the largest bet leaves room for multipliers");
static_assert(int64_t{kMaxPayTableReward} * (kLargestBet / 10) * 8 < kMaxCoins,
              "a pay-table reward at the largest bet leaves room for multipliers");

}  // namespace coin_limits
