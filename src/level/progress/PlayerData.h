#pragma once

#include <string>
#include <vector>

#include "level/settings/BetLadder.h"

// The player's economy and progression as it is stored between sessions.
struct PlayerData {
    long long credits = 0;  // never negative
    long long gems = 0;     // never negative
    int stars = 0;          // the star (player) level; never negative
    double xp = 0.0;        // experience gathered toward the next star level
    BetLadder currentValidBets;               // ascending
    int currentBetIndex = 0;                  // index of the selected bet in currentValidBets
    int validBetCount = 0;                    // ladder length when it was last set
    bool isMaxBetSelected = true;  // the selection follows the highest bet when the ladder changes
    unsigned int totalSpins = 0;
    unsigned int totalSessions = 0;
    std::vector<std::string> purchases;  // product identifiers of completed purchases, in order
};
