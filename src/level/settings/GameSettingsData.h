#pragma once

#include <vector>

#include "level/settings/LevelUpData.h"
#include "level/settings/ProgressionMechanic.h"

// The game-wide start values, progression and bet ladder of the game settings.
struct GameSettingsData {
    long long startCredits = 0;
    long long startGems = 0;
    int startingStars = 0;
    float startingXp = 0.0f;
    ProgressionMechanic progressionMechanic = ProgressionMechanic::Nonlinear;
    // The first rungs of the ladder, each available from the star level at the same index on.
    std::vector<long long> initialValidBetList;
    std::vector<int> initialValidBetMinStarLevels;
    long long betIncrement = 0;         // step between bets beyond the initial list; 0: the ladder never grows
    float maxBetCreditsDivisor = 0.0f;  // > 0 enables the credits ladder
    int betCountIncrement = 1;          // star levels per further bet beyond the last initial one
    LevelUpData levelUpData;
    float levelUpBetAmountPercentage = 10.0f;
};
