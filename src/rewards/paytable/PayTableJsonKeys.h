#pragma once

#include "core/SharedJsonKeys.h"
#include "level/parser/LevelJsonKeys.h"

// The members the pay table reads: of the level's own file (those the level parser names come
// from its header) and of the pay-table file beside it. Case-sensitive, as the files spell them,
// "Wining_Combination" and the lower-case "losing_Combination" included.
namespace pay_table_json_keys {
// The level file.
using level_json_keys::kTriggersKey;
using level_json_keys::kTileKey;
using level_json_keys::kCurrentModeKey;
inline constexpr const char* kCurrentGameModeKey = "CurrentGameMode";
using level_json_keys::kTransitionTypeKey;
using level_json_keys::kAlgorithmKey;
using level_json_keys::kRuleKey;
using level_json_keys::kCountKey;
using level_json_keys::kActionPropertiesKey;
using level_json_keys::kFreeSpinCountKey;
using level_json_keys::kBonusGameKey;
using level_json_keys::kTilesKey;
using shared_json_keys::kProbabilityKey;
using shared_json_keys::kItemKeyKey;
using shared_json_keys::kNameKey;
using level_json_keys::kExtraFlagsKey;
using level_json_keys::kPayTableKey;
using level_json_keys::kRewardKey;
using level_json_keys::kWinGroupKey;
using level_json_keys::kWinlinesKey;
inline constexpr const char* kRowCountsPerReelKey = "RowCountsPerReel";
using shared_json_keys::kDefaultKey;
// Extra flags, and the values of the trigger members that the pay table tells apart.
inline constexpr const char* kRubyFlag = "Ruby";
inline constexpr const char* kTapTileFlag = "TapTile";
inline constexpr const char* kAffectedMetersFlag = "AffectedMeters";
inline constexpr const char* kStackedFlag = "Stacked";
inline constexpr const char* kHeightKey = "Height";
inline constexpr const char* kDirectFreeSpinPopupTransition = "DirectFreeSpinPopup";
inline constexpr const char* kPreciseAlgorithm = "Precise";

// The pay-table file.
inline constexpr const char* kDescriptionKey = "Description";
inline constexpr const char* kRulesKey = "Rules";
inline constexpr const char* kWinningCombinationKey = "Wining_Combination";
inline constexpr const char* kLosingCombinationKey = "losing_Combination";
inline constexpr const char* kHowToPlayNewKey = "HowToPlayNew";
inline constexpr const char* kHeadingKey = "heading";
inline constexpr const char* kContentKey = "content";
inline constexpr const char* kHowToPlayKey = "HowToPlay";
inline constexpr const char* kBulletsTextKey = "BulletsText";
}  // namespace pay_table_json_keys
