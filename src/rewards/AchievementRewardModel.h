#pragma once

// What an achievement pays: the kind (2 is coins, the only kind the achievements file names),
// the amount at level 0 and its growth per level.
struct AchievementRewardModel {
    static constexpr int kCoins = 2;

    int type = kCoins;
    int value = 0;
    int incrementFactor = 0;
};
