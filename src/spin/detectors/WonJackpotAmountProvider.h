#pragma once

#include <cstdint>

#include "spin/wins/IWonJackpotAmountProvider.h"

class PlayerProgressManager;

// The live game's answer to a jackpot hit. The player is eligible while the jackpot system is
// connected and the level being played has a jackpot, and then by the jackpot's rule: from its
// minimum bet on, or only at the top bet of the ladder. An eligible hit pays the level's current
// jackpot value whatever the pay table's jackpot value; a level without a jackpot pays nothing
// and leaves a warning in the analytics.
class WonJackpotAmountProvider : public IWonJackpotAmountProvider {
public:
    explicit WonJackpotAmountProvider(const PlayerProgressManager& playerProgressManager);

    bool isJackpotEligible() const override;
    int64_t getWonJackpotAmount(int jackpot) const override;

private:
    const PlayerProgressManager* m_playerProgressManager;
};
