#pragma once

#include "core/SharedJsonKeys.h"

// The field names of the level configuration file, shared by the parts of the level parser (the
// game modes, tiles, triggers, meters, transforms and extra flags are read by separate files that
// meet the same fields). Case-sensitive, as the file spells them. Internal to src/level.
namespace level_json_keys {
// The game modes and what every mode holds.
inline constexpr const char* kGameModesKey = "GameModes";
using shared_json_keys::kNameKey;
using shared_json_keys::kPropertiesKey;
inline constexpr const char* kRewardMultiplierKey = "RewardMultiplier";
inline constexpr const char* kWinlinesKey = "Winlines";
inline constexpr const char* kWinGroupPayoutsKey = "WinGroupPayouts";
inline constexpr const char* kPayTableKey = "PayTable";
inline constexpr const char* kPaytableKey = "Paytable";  // also accepted in a win group payout
inline constexpr const char* kCountKey = "Count";
using shared_json_keys::kRewardKey;

// Game mode properties, read both from a mode and from a trigger's transition.
inline constexpr const char* kPopAndDropKey = "PopAndDrop";
inline constexpr const char* kFreeSpinCountKey = "FreeSpinCount";
inline constexpr const char* kFixedBetKey = "FixedBet";
inline constexpr const char* kBonusGameKey = "BonusGame";
using shared_json_keys::kMultiplierKey;
inline constexpr const char* kXpMultiplierKey = "XpMultiplier";
inline constexpr const char* kEmptySpaceAboveAndBelowKey = "EmptySpaceAboveAndBelow";
inline constexpr const char* kTransformKey = "Transform";
inline constexpr const char* kMetersKey = "Meters";

// Tiles and the places on the grid.
inline constexpr const char* kTilesKey = "Tiles";
using shared_json_keys::kItemKeyKey;
inline constexpr const char* kWinGroupKey = "WinGroup";
using shared_json_keys::kProbabilityKey;
inline constexpr const char* kAlgorithmKey = "Algorithm";
inline constexpr const char* kJackpotKey = "Jackpot";
inline constexpr const char* kReelKey = "Reel";
inline constexpr const char* kRowKey = "Row";

// Triggers, external triggers and meter exits: where a game mode changes to.
inline constexpr const char* kTriggersKey = "Triggers";
inline constexpr const char* kCurrentModeKey = "CurrentMode";
inline constexpr const char* kChangeGameModeToKey = "ChangeGameModeTo";
inline constexpr const char* kTransitionTypeKey = "TransitionType";
inline constexpr const char* kPriorityKey = "Priority";
inline constexpr const char* kTileKey = "Tile";
using shared_json_keys::kRuleKey;
inline constexpr const char* kActionPropertiesKey = "ActionProperties";
inline constexpr const char* kGenericTransitionJsonKey = "GenericTransitionJSON";
using shared_json_keys::kGameModeOptionsKey;
inline constexpr const char* kRewardOptionsKey = "RewardOptions";
inline constexpr const char* kParamKey = "Param";
inline constexpr const char* kValuesKey = "Values";

// Meters.
inline constexpr const char* kStartKey = "Start";
inline constexpr const char* kExitPointsKey = "ExitPoints";
inline constexpr const char* kExitPointKey = "ExitPoint";

// Extra flags.
inline constexpr const char* kExtraFlagsKey = "ExtraFlags";
inline constexpr const char* kInvolvedInWinKey = "InvolvedInWin";
}  // namespace level_json_keys
