/*
 * Asserts that a finished run's books balance, once against the player's credits and once across
 * the game modes, without changing any data.
 */
#include "spin/simulation/ReportValidator.h"

#include "engine/base/Assert.h"
#include "level/progress/PlayerProgressManager.h"
#include "spin/simulation/SimulatorOutcomeStorage.h"

ReportValidator::ReportValidator(const GameSettingsManager& gameSettingsManager,
                                 const SimulatorOutcomeStorage& storage,
                                 const PlayerProgressManager& playerProgressManager)
    : m_gameSettingsManager(gameSettingsManager),
      m_simulatorOutcomeStorage(storage),
      m_playerProgressManager(playerProgressManager) {}

void ReportValidator::validateReport() const {
    validateFinalWin();
    validateWinAmount();
}

void ReportValidator::validateFinalWin() const {
    const long long credits = m_playerProgressManager.getCurrentCredits();
    GAME_ASSERT(credits >= 0, "Player credits can't be negative");
    const SimulatorOutputData& combined = m_simulatorOutcomeStorage.getCombinedOutputData();
    // Starting with 1000 credits, winning 300 and betting 500 must leave exactly 800. Credits
    // changed during a run without being recorded in the combined totals would break this
    // equality.
    GAME_ASSERT(m_simulatorOutcomeStorage.getInitCreditsBalance() + combined.totalWin - combined.totalBet == credits,
                "The final data is not correct");
}

void ReportValidator::validateWinAmount() const {
    long long modesWin = 0;
    for (const auto& entry : m_simulatorOutcomeStorage.getGameModes()) {
        modesWin += m_simulatorOutcomeStorage.getOutputDataPerMode(entry.first).totalWin;
    }
    // Level-up coins belong to no mode, so they are taken off first: a combined win of 1000 with
    // 50 such coins needs modes adding up to 950.
    const long long rest = m_simulatorOutcomeStorage.getCombinedOutputData().totalWin -
                           m_simulatorOutcomeStorage.getLevelUpCoins() - modesWin;
    GAME_ASSERT(rest == 0, "The win amount is not correct");
}
