#pragma once

#include "core/SharedJsonKeys.h"

// The field names of the spin settings, which the game settings and a level's presentation file
// both hold: the settings per spin type, the settings of each spin mechanic and those of each
// reel are read by separate parsers that meet the same fields. Case-sensitive, as the files
// spell them. Internal to src/level/spinsettings.
namespace spin_settings_json_keys {
// The settings per spin type.
inline constexpr const char* kSpinSettingsPerTypeKey = "SpinSettingsPerType";
using shared_json_keys::kDefaultKey;
inline constexpr const char* kSpinMechanicKey = "SpinMechanic";
inline constexpr const char* kRegularSpinSettingsKey = "RegularSpinSettings";
inline constexpr const char* kFastSpinSettingsKey = "FastSpinSettings";

// The settings of a spin mechanic.
inline constexpr const char* kDelayBeforeFirstReelStoppingKey = "DelayBeforeFirstReelStopping";
inline constexpr const char* kDelayBetweenEachReelStoppingKey = "DelayBetweenEachReelStopping";
inline constexpr const char* kDelayBetweenEachReelFastStoppingKey = "DelayBetweenEachReelFastStopping";
inline constexpr const char* kDelayBetweenEachReelSpinningKey = "DelayBetweenEachReelSpinning";
inline constexpr const char* kReelsSettingsKey = "ReelsSettings";

// The settings of one reel.
inline constexpr const char* kSpeedKey = "speed";
inline constexpr const char* kTimeToStopKey = "timeToStop";
inline constexpr const char* kStopEffectKey = "stopEffect";
}  // namespace spin_settings_json_keys
