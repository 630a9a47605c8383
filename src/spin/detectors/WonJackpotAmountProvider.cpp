#include "spin/detectors/WonJackpotAmountProvider.h"

#include <map>
#include <memory>
#include <string>

#include "engine/base/Assert.h"
#include "level/PlayerProgressManager.h"
#include "rewards/JackpotModel.h"
#include "rewards/JackpotSystemHandler.h"
#include "services/analytics/AnalyticsHandler.h"

WonJackpotAmountProvider::WonJackpotAmountProvider(const PlayerProgressManager& playerProgressManager)
    : m_playerProgressManager(&playerProgressManager) {}

bool WonJackpotAmountProvider::isJackpotEligible() const {
    const int levelId = m_playerProgressManager->currentLevelIndex;
    if (!JackpotSystemHandler::getConnectionState() || !JackpotSystemHandler::isJackpotConfigured(levelId)) {
        return false;
    }
    const std::shared_ptr<JackpotModel> model = JackpotSystemHandler::getJackpotModel(levelId);
    switch (model->eligibility) {
        case eJackpotEligibility::MIN_BET:
            return m_playerProgressManager->getPlayerCurrentBet() >= model->minBet;
        case eJackpotEligibility::MAX_BET: {
            const auto& bets = m_playerProgressManager->getCurrentValidBets();
            const long long lastIndex = static_cast<long long>(bets.size()) - 1;
            return !bets.empty() && m_playerProgressManager->getPlayerCurrentBetIndex() >= lastIndex;
        }
    }
    GAME_ASSERT(false, "Unhandled jackpot eligibility case");
    return false;
}

int64_t WonJackpotAmountProvider::getWonJackpotAmount(int /*jackpot*/) const {
    const int levelId = m_playerProgressManager->currentLevelIndex;
    if (!JackpotSystemHandler::isJackpotConfigured(levelId)) {
        // Built by concatenation: the id is data, never part of a format.
        AnalyticsHandler::postErrorEvent(
            {{"category", "error"},
             {"severity", "warning"},
             {"message", "Jackpot Is Not Configured For The Level " + std::to_string(levelId)}},
            false);
        return 0;
    }
    return isJackpotEligible() ? JackpotSystemHandler::getCurrentJackpotValue(levelId) : 0;
}
