#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Assert.h"

// Who may win a game's jackpot: only at the highest bet of the ladder, or from a minimum bet on.
enum class eJackpotEligibility : int32_t {
    MAX_BET = 0,
    MIN_BET = 1,
};

// One game's progressive jackpot: the value climbs from the minimum to the maximum over
// timeUpMinutes, other (simulated) players win it with the per-minute probability, and the
// eligibility rule decides when the player's own spins can win it. Shared by every reader.
struct JackpotModel {
    int32_t gameId = 0;
    int64_t minJackpotValue = 0;
    int64_t maxJackpotValue = 0;
    int32_t timeUpMinutes = 0;
    float fakePlayerWinProbability = 0.0f;
    eJackpotEligibility eligibility = eJackpotEligibility::MAX_BET;
    int64_t minBet = 0;  // only meaningful for MIN_BET

    bool isMinBetEligibility() const { return eligibility == eJackpotEligibility::MIN_BET; }

    // Whether a spin at this bet (the ladder's `betIndex`-th of `ladderSize` bets) may win the
    // jackpot: the top of a non-empty ladder, or at least the minimum bet.
    bool isEligibleBet(int64_t bet, int64_t betIndex, size_t ladderSize) const {
        switch (eligibility) {
            case eJackpotEligibility::MIN_BET:
                return bet >= minBet;
            case eJackpotEligibility::MAX_BET:
                return ladderSize > 0 && betIndex >= static_cast<int64_t>(ladderSize) - 1;
        }
        GAME_ASSERT(false, "Unhandled jackpot eligibility case");
        return false;
    }
};
