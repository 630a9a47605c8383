#pragma once

#include <cstdint>
#include <vector>

#include "bonusengine/logic/GenericBonusGameData.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"

class IBonusJackpotSource;

// Plays a generic bonus game without a screen, by the rules the bonus screens follow
// (BonusRoundRules). The player cannot see what the boxes hold, so the pick, pick-until-over
// and match rounds open a closed slot drawn uniformly; auto-pick, wheel, reel and random-number
// rounds draw with a weighted selector, as their grids do. Every draw comes from BonusRandom.
class BonusGameSimulator {
public:
    // A round that has not ended after this many picks stops with an error instead of running on
    // (reselectable wheel sectors that keep adding picks could spin for ever).
    static constexpr int32_t kMaxPicksPerRound = 100000;

    BonusGameSimulator() = delete;

    // Plays the rounds from round 0 at the bet; jackpot boxes pay from `jackpotSource`.
    static GenericBonusGameOutput play(const std::vector<GenericBonusGameData>& rounds, int64_t bet,
                                       int32_t levelIndex, IBonusJackpotSource& jackpotSource);
};
