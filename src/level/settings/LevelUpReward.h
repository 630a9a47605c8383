#pragma once

// What the level-ups since the last presentation gave, until the level-up command has shown it.
struct LevelUpReward {
    long long bonusCredits = 0;  // sum of the level-up rewards not yet presented
    long long newMaxBet = 0;     // the highest bet after the last level-up
};
