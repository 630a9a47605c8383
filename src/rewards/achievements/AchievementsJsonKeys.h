#pragma once

#include "core/SharedJsonKeys.h"

// The fields of "Achievements.json".
namespace AchievementsJsonKeys {
inline constexpr const char* kAchievements = "Achievements";
inline constexpr const char* kId = "Id";
using shared_json_keys::kNameKey;
using shared_json_keys::kRuleKey;
using shared_json_keys::kRewardKey;
inline constexpr const char* kType = "Type";
using shared_json_keys::kValueKey;
inline constexpr const char* kIncrementFactor = "IncrementFactor";
// The only reward type the file may name.
inline constexpr const char* kCoins = "Coins";
}  // namespace AchievementsJsonKeys
