#pragma once

#include <cstdint>
#include <vector>

#include "bonusengine/logic/BonusGameBox.h"
#include "bonusengine/logic/GenericBonusGameType.h"

// One round of a generic bonus game, read-only once parsed.
struct GenericBonusGameData {
    int32_t playerPicks = 0;    // picks, spins or retries granted at the start of the round
    int32_t playerMatches = 0;  // match rounds: copies to find
    int32_t completesRoundThreshold = 1;
    std::vector<BonusGameBox> boxes;  // in file order
    GenericBonusGameType gameType = GenericBonusGameType::PlayerPicks;

    // The box positions the round shows: the instances of every box.
    int32_t getBoxesCount() const;
};
