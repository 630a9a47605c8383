#pragma once

// The kind of progress an achievement counts; the names are those of the achievements file.
enum class AchievementType : int {
    NONE = 0,
    SPIN = 1,              // "Spin"
    SPIN_MAX_BET = 2,      // "SpinMaxBet"
    FIVE_X_KIND_WIN = 3,   // "5xKindWin"
    BIG_WIN = 4,           // "BigWin"
    CONSECUTIVE_WIN = 5,   // "ConsecutiveWin"
};
