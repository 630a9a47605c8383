/*
 * Tells what a jackpot win on the current level pays: the jackpot's current value when the system
 * is connected, the level has a jackpot configured and the bet is eligible, otherwise 0. Level and
 * bet are read from the player's progress on each call, so nothing has to be refreshed when they
 * change.
 */
#include "spin/detectors/WonJackpotAmountProvider.h"

#include <map>
#include <memory>
#include <string>

#include "level/progress/PlayerProgressManager.h"
#include "rewards/JackpotModel.h"
#include "rewards/JackpotSystemHandler.h"
#include "services/analytics/AnalyticsHandler.h"

WonJackpotAmountProvider::WonJackpotAmountProvider(const PlayerProgressManager& playerProgressManager)
    : m_playerProgressManager(&playerProgressManager) {}

bool WonJackpotAmountProvider::isJackpotEligible() const {
    const int levelId = m_playerProgressManager->currentLevelIndex;
    // The model is fetched only once the level is known to have a jackpot, because it is
    // dereferenced right away.
    if (!JackpotSystemHandler::getConnectionState() || !JackpotSystemHandler::isJackpotConfigured(levelId)) {
        return false;
    }
    const std::shared_ptr<JackpotModel> model = JackpotSystemHandler::getJackpotModel(levelId);
    return model->isEligibleBet(m_playerProgressManager->getPlayerCurrentBet(),
                                m_playerProgressManager->getPlayerCurrentBetIndex(),
                                m_playerProgressManager->getCurrentValidBets().size());
}

int64_t WonJackpotAmountProvider::getWonJackpotAmount(int /*jackpot*/) const {
    const int levelId = m_playerProgressManager->currentLevelIndex;
    // Tested here as well as in isJackpotEligible so that a level without a jackpot is reported to
    // analytics; a missing connection or an ineligible bet gives 0 without a report.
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
