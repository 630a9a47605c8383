#pragma once

// One reward the HUD shows. 4 and 10 are gaps of the numbering that no slot uses.
enum class BonusRewardType {
    Coins = 0,
    Gems = 1,
    Rubies = 2,
    OutcomeMultiplier = 3,
    TransitionMultiplier = 5,
    FreeSpins = 6,
    XpMultiplier = 7,
    GameMode = 8,
    Picks = 9,
    All = 11,  // not a reward: every reward at once, in an update
};
