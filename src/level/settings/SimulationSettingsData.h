#pragma once

#include <map>

#include "spin/BigWinDataPercentile.h"

// The settings of the simulation mode.
struct SimulationSettingsData {
    long long simulationBetAmount = 0;
    long long simulatedSpinCount = 0;
    bool isAutoMaxBetOn = false;     // simulate at the star level's maximum bet
    bool isAutoMedianBetOn = false;  // simulate at its median bet; never both
    long long runsTo0CoinsCount = 0;
    BigWinDataPercentile bigWinDataPercentile;
    int pickAGameModeChoice = -1;  // fixed choice of pick-a-game-mode popups; -1: random
    std::map<int, int> exitPointValueToActivationProbability;
};
