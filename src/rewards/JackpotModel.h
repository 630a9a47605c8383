#pragma once

#include <cstdint>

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
};
