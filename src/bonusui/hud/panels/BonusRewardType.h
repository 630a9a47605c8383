#pragma once

#include <cstdint>

// One reward the bonus HUD shows. The numbers are the values used across the bonus UI; 4 and 10
// belong to no reward shown.
enum class BonusRewardType : int32_t {
    Coins = 0,                 // coins won in the whole bonus game
    Gems = 1,                  // gems won
    Rubies = 2,                // rubies won
    OutcomeMultiplier = 3,     // the outcome multiplier collected in this round
    TransitionMultiplier = 5,  // the win multiplier handed to the slot afterwards
    FreeSpins = 6,             // the free spins handed to the slot afterwards
    XpMultiplier = 7,          // the experience multiplier handed to the slot afterwards
    GameMode = 8,              // the slot game mode handed over afterwards
    Picks = 9,                 // picks (or spins) left in this round
    All = 11,                  // not a reward: every reward at once, in an update
};
