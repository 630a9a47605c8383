#pragma once

#include <vector>

#include "spin/rigging/RigOption.h"

// "CoinAmountBasedRig": rigging while a player who never bought anything runs low on credits.
struct CoinBasedRiggingDatum {
    bool isActivated = false;
    int daysFromInstallation = 0;       // the rigging applies up to this many days after install
    std::vector<RigOption> rigOptions;  // "LowCoinRanges": credit ranges, ascending and disjoint
};
