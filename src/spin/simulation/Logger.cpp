/*
 * Builds the simulation's text report line by line in m_report and writes it to the log file when
 * exportOutputLogFile is called. The figures are read from the outcome storage, player progress
 * and settings at the moment a display method runs, so the simulation's results must be in place
 * by then. m_sections is given the same report object, and the lines therefore stand in the order
 * of the calls.
 */
#include "spin/simulation/Logger.h"

#include <cstdarg>

#include "engine/base/Assert.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "rewards/JackpotSimulator.h"
#include "spin/simulation/InversePercentile.h"
#include "spin/simulation/RunSummaries.h"
#include "spin/simulation/SimulatorOutcomeStorage.h"

namespace {
// Returns a temporary string. Its c_str() lives until the end of the full expression, so it can be
// passed straight to appendLine but must not be kept in a pointer.
std::string grouped(long long value) { return ReportText::groupDigits(value); }
}  // namespace

// The managers, storage and jackpot simulator are held by reference and must outlive the logger;
// the experience manager alone is shared. The path is merely stored here, and no file is opened.
Logger::Logger(std::string outputLogFilePath, const GameSettingsManager& gameSettingsManager,
               const SimulatorOutcomeStorage& simulatorOutcomeStorage, const PlayerProgressManager& playerProgressManager,
               std::shared_ptr<const AbstractExperienceManager> experienceManager,
               const JackpotSimulator& jackpotSimulator)
    : m_outputLogFilePath(std::move(outputLogFilePath)),
      m_gameSettingsManager(gameSettingsManager),
      m_simulatorOutcomeStorage(simulatorOutcomeStorage),
      m_playerProgressManager(playerProgressManager),
      m_experienceManager(std::move(experienceManager)),
      m_jackpotSimulator(jackpotSimulator),
      m_sections(m_report, simulatorOutcomeStorage, jackpotSimulator) {}

// Takes printf-style arguments, so each must match its format specifier: a long long passed for %d
// is undefined behaviour.
void Logger::appendToReport(const char* format, ...) const {
    va_list arguments;
    va_start(arguments, format);
    m_report.appendLineV(format, arguments);
    va_end(arguments);
}

double Logger::getRtpForJackpotInPercents(const SimulatorOutputData& data, bool high) const {
    return m_sections.getRtpForJackpotInPercents(data, high);
}

void Logger::displayReport(bool runsToZeroCoins, bool isAutoBet) const { displayReportContent(runsToZeroCoins, isAutoBet); }

void Logger::displayReportContent(bool runsToZeroCoins, bool isAutoBet) const {
    const SimulatorOutputData& combined = m_simulatorOutcomeStorage.getCombinedOutputData();
    m_report.appendLine("%s", "");
    m_report.appendLine("%s", ReportSections::kSeparator);
    // The trailing blank stands where a lone "%" would otherwise end the format.
    m_report.appendLine("Reward Multiplier: %0.2f ", static_cast<double>(m_rewardMultiplier));
    const int stars = m_playerProgressManager.getCurrentStars();
    const double xp = m_playerProgressManager.getCurrentXp();
    const double limit = m_experienceManager->getXpLimitForStar(stars);
    // The limit is the divisor of the percentage below, so it is checked first.
    GAME_ASSERT(limit != 0.0, "Division by 0");
    // The amounts are cut to whole numbers but the percentage uses the full values: 250.9 XP of
    // 1000 shows as 250 and 25.09 %.
    m_report.appendLine("Current Stars: %d (%s / %s)(%0.2f %%)", stars, grouped(static_cast<long long>(xp)).c_str(),
                        grouped(static_cast<long long>(limit)).c_str(), xp * 100.0 / limit);
    // runsToZeroCoins changes the label alone; the figure is the combined spin count either way.
    m_report.appendLine("Initial Balance: %s %s: %s", grouped(m_simulatorOutcomeStorage.getInitCreditsBalance()).c_str(),
                        runsToZeroCoins ? "Spins to Zero Coins" : "Total Spins", grouped(combined.noOfSpins).c_str());
    // With auto bet no single bet is shown. Otherwise it is the player's current bet when the
    // report is made.
    if (isAutoBet) {
        m_report.appendLine("Total Bet: %s", grouped(combined.totalBet).c_str());
    } else {
        m_report.appendLine("Bet Per Spin: %s Total Bet: %s",
                            grouped(m_playerProgressManager.getPlayerCurrentBet()).c_str(),
                            grouped(combined.totalBet).c_str());
    }
    m_report.appendLine("Total Win: %s", grouped(combined.totalWin).c_str());
    m_report.appendLine("Total Win from Special Game Modes: %s (%0.2f %%)",
                        grouped(m_simulatorOutcomeStorage.getWinForSpecialGameModes()).c_str(),
                        m_simulatorOutcomeStorage.getWinForSpecialGameModesInPercents());
    m_report.appendLine("Level Up Reward: %s", grouped(m_simulatorOutcomeStorage.getLevelUpCoins()).c_str());
    // inverseKthPercentile asserts that its histogram has entries, so a run without wins has to
    // skip this block.
    if (combined.noOfWins >= 1) {
        const BigWinDataPercentile& tiers = m_gameSettingsManager.getSimulationSettingsData().bigWinDataPercentile;
        // megaramaWin switches all three tiers on or off. Once it is positive, each tier must lie
        // strictly between 0 and 100, or inverseKthPercentile asserts.
        if (tiers.megaramaWin > 0.0f) {
            const char* label = "";
            if (m_rewardMultiplier > 1.0f) {
                m_report.appendLine("Simulation run with high rtp coefficients:");
                label = "High Rtp";
            }
            // The figure is the win-to-bet ratio at which the tier begins: with 200 wins and a
            // tier of 10 percent it is entry 180 of the ascending list, and the 20 entries from
            // there up make the tier. winsPerBet must have been finished after its last add.
            m_report.appendLine("Big Win %s (%0.1f%%): %0.2f", label, static_cast<double>(tiers.bigWin),
                                inverseKthPercentile(combined.winsPerBet, tiers.bigWin));
            m_report.appendLine("Mega Win %s (%0.1f%%): %0.2f", label, static_cast<double>(tiers.megaWin),
                                inverseKthPercentile(combined.winsPerBet, tiers.megaWin));
            m_report.appendLine("Megarama Win %s (%0.1f%%): %0.2f", label, static_cast<double>(tiers.megaramaWin),
                                inverseKthPercentile(combined.winsPerBet, tiers.megaramaWin));
        }
        // In this and the next three lines the first figure is in coins and the one in brackets is
        // relative to the bet.
        m_report.appendLine("Max Win: %s (%0.2f)", grouped(combined.maxWin).c_str(), combined.maxWinPerBet);
        m_report.appendLine("Mean Win: %s (%0.2f)", grouped(combined.meanWin).c_str(), combined.meanWinPerBet);
        m_report.appendLine("Median Win: %s (%0.2f)", grouped(combined.medianWin).c_str(), combined.medianWinPerBet);
        m_report.appendLine("Standard Deviation Win: %s (%0.2f)", grouped(combined.stdDevWin).c_str(),
                            combined.stdDevWinPerBet);
    }
    // Comes from the player's progress, not from the combined data, so it is the balance at the
    // time of the report.
    const long long credits = m_playerProgressManager.getCurrentCredits();
    GAME_ASSERT(credits >= 0, "Player credits can't be negative");
    m_report.appendLine("Credit-Balance: %s", grouped(credits).c_str());
    m_report.appendLine("Win Frequency: %s (%0.2f %%)", grouped(combined.noOfWins).c_str(),
                        m_simulatorOutcomeStorage.getWinFrequencyInPercents());
    m_report.appendLine("Jackpots won: %s", grouped(combined.noOfJackpots).c_str());
    m_report.appendLine("Total win from Jackpot: %s", grouped(combined.totalJackpotWin).c_str());
    m_report.appendLine("Jackpot value high RTP: %0.2f %%", getRtpForJackpotInPercents(combined, true));
    m_report.appendLine("Jackpot value low RTP: %0.2f %%", getRtpForJackpotInPercents(combined, false));
    m_report.appendLine("Return to Player: %0.2f %%", m_simulatorOutcomeStorage.getRtpInPercents());
    m_sections.displayReportForGameModes();
    m_sections.displayReportForTriggers();
    m_report.appendLine("%s", "");
}

void Logger::displayMultipleRunReport(const MultipleSimulationRunsOutcome& outcome, bool isAutoMaxBet,
                                      long long bet) const {
    // Taken as a copy, so the switches below change what this report shows and leave the shared
    // settings as they are.
    SimulationSettingsData settings = m_gameSettingsManager.getSimulationSettingsData();
    // The pair holds the max-bet switch first and the median-bet switch second; swapping them
    // would mislabel the run. The isAutoMaxBet argument is passed on separately and is not
    // affected by them.
    if (m_hasAutoBetSwitches) {
        settings.isAutoMaxBetOn = m_autoBetSwitches.first;
        settings.isAutoMedianBetOn = m_autoBetSwitches.second;
    }
    RunSummaries::appendMultipleRunReport(m_report, outcome, m_rewardMultiplier, isAutoMaxBet, bet, settings);
}

void Logger::dumpSlotGrid(const SlotGrid& grid) const { RunSummaries::appendSlotGrid(m_report, grid); }

// Writes what has been gathered so far. The result of the write goes back to the caller, who has
// to check it, since a failure is not reported here.
bool Logger::exportOutputLogFile() const { return m_report.writeTo(m_outputLogFilePath); }
