#pragma once

// Custom keys of the crash report that more than one screen sets: the game scene and the HUD
// describe the running machine, and the lobby resets the same keys when the player leaves it,
// so that a crash in the lobby never reports the last machine's state. Matched exactly.
namespace CrashReportKeys {
inline constexpr const char* CURRENT_LEVEL_INDEX = "CurrentLevelIndex";
inline constexpr const char* GAME_MODE = "GameMode";
inline constexpr const char* SPIN_MODE = "SpinMode";
}  // namespace CrashReportKeys
