#pragma once

#include <cstdint>

#include "bonusengine/logic/BonusGameBoxReward.h"
#include "bonusengine/logic/TransitionBoxReward.h"

// One box definition of a bonus round; `instances` identical copies of it stand on the grid.
struct BonusGameBox {
    BonusGameBoxReward bonusReward;
    TransitionBoxReward transitionReward;
    int32_t extraPicks = 0;       // picks added to the current round
    bool completesRound = false;  // counts towards ending a pick-until-round-over round
    bool winAll = false;          // wins the rewards of every box of the grid
    float outcomeMultiplier = 0.0f;  // applied to the whole outcome so far; 0: none
    int32_t nextRoundPicks = 0;
    float nextRoundOutcomeMultiplier = 0.0f;  // 0: none
    int32_t levelUp = 0;    // index of the round to play next; 0: none (round 0 is never a target)
    int32_t instances = 1;
    int32_t playerMatches = 0;  // copies to find in a match round; the round's value by default
    int32_t weight = 1;         // selection weight of weighted rounds; 0: never selected
    bool allowReselection = true;

    // Compares what a box gives, the floats exactly; not `winAll`, `instances`, `playerMatches`
    // or `allowReselection`, so two definitions that differ only there count as repeated.
    bool operator==(const BonusGameBox& other) const;
};
