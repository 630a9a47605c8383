#pragma once

#include <cstdint>

#include "spin/wins/IWonJackpotAmountProvider.h"

class JackpotSimulator;
class PlayerProgressManager;

// Jackpots of a simulation run: eligibility by the jackpot file's bet rule, amounts drawn from
// the jackpot simulator anew on every win.
class SimulatorWonJackpotAmountProvider : public IWonJackpotAmountProvider {
public:
    SimulatorWonJackpotAmountProvider(const JackpotSimulator& jackpotSimulator,
                                      const PlayerProgressManager& playerProgressManager)
        : m_jackpotSimulator(jackpotSimulator), m_playerProgressManager(playerProgressManager) {}

    bool isJackpotEligible() const override;
    // The argument (the pay table's jackpot entry) does not matter: the simulator decides.
    int64_t getWonJackpotAmount(int jackpot) const override;

private:
    const JackpotSimulator& m_jackpotSimulator;
    const PlayerProgressManager& m_playerProgressManager;
};
