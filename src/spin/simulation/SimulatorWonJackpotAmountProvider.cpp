/*
 * Answers whether the player's present bet can win a jackpot, and how much a jackpot pays, by
 * passing both questions on to the jackpot simulator and its model.
 */
#include "spin/simulation/SimulatorWonJackpotAmountProvider.h"

#include "engine/base/Assert.h"
#include "level/progress/PlayerProgressManager.h"
#include "rewards/JackpotModel.h"
#include "rewards/JackpotSimulator.h"

bool SimulatorWonJackpotAmountProvider::isJackpotEligible() const {
    const std::shared_ptr<JackpotModel>& model = m_jackpotSimulator.getJackpotModel();
    GAME_ASSERT(model != nullptr, "Jackpot Model should not be null");
    // Bet, index and number of valid bets are read at each call, so a bet change takes effect at
    // once.
    return model->isEligibleBet(m_playerProgressManager.getPlayerCurrentBet(),
                                m_playerProgressManager.getPlayerCurrentBetIndex(),
                                m_playerProgressManager.getCurrentValidBets().size());
}

int64_t SimulatorWonJackpotAmountProvider::getWonJackpotAmount(int /*jackpot*/) const {
    return m_jackpotSimulator.simulateJackpot();
}
