#include "spin/simulation/SimulatorWonJackpotAmountProvider.h"

#include "engine/base/Assert.h"
#include "level/PlayerProgressManager.h"
#include "rewards/JackpotModel.h"
#include "rewards/JackpotSimulator.h"

bool SimulatorWonJackpotAmountProvider::isJackpotEligible() const {
    const std::shared_ptr<JackpotModel>& model = m_jackpotSimulator.getJackpotModel();
    GAME_ASSERT(model != nullptr, "Jackpot Model should not be null");
    switch (model->eligibility) {
        case eJackpotEligibility::MAX_BET: {
            const long long lastIndex = static_cast<long long>(m_playerProgressManager.getCurrentValidBets().size()) - 1;
            return m_playerProgressManager.getPlayerCurrentBetIndex() >= lastIndex;
        }
        case eJackpotEligibility::MIN_BET:
            return m_playerProgressManager.getPlayerCurrentBet() >= model->minBet;
    }
    GAME_ASSERT(false, "Unhandled jackpot eligibility case");
    return false;
}

int64_t SimulatorWonJackpotAmountProvider::getWonJackpotAmount(int /*jackpot*/) const {
    return m_jackpotSimulator.simulateJackpot();
}
