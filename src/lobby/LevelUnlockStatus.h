#pragma once

// Why a game of the catalogue cannot be opened yet, or that it can. The numbers are fixed:
// the level-up logic and the lobby tiles compare answers taken at different times.
enum class LevelUnlockStatus : int {
    LockedByStars = 1,            // fewer stars than the game's "UnlockStars"
    LockedByConsecutiveDays = 2,  // the player has not yet played on enough days in a row
    LockedByDays = 3,             // the player has not yet played on enough days
    NotReleased = 4,              // held back after the install, or no record of the id
    Unlocked = 5,
};
