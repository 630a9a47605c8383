#pragma once

#include <memory>
#include <string>
#include <utility>

#include "spin/simulation/ReportSections.h"
#include "spin/simulation/ReportText.h"

class AbstractExperienceManager;
class GameSettingsManager;
class JackpotSimulator;
class PlayerProgressManager;
class SimulatorOutcomeStorage;
class SlotGrid;
struct MultipleSimulationRunsOutcome;
struct SimulatorOutputData;

// Builds the simulation report of a run (or a series of runs) and writes it to a file.
class Logger {
public:
    Logger(std::string outputLogFilePath, const GameSettingsManager& gameSettingsManager,
           const SimulatorOutcomeStorage& simulatorOutcomeStorage, const PlayerProgressManager& playerProgressManager,
           std::shared_ptr<const AbstractExperienceManager> experienceManager, const JackpotSimulator& jackpotSimulator);

    // One formatted line; formats are literals, names go in as "%s" arguments.
    void appendToReport(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    // Text another logger wrote (one run's section of a series), as it stands.
    void appendReport(const std::string& text) const { m_report.appendText(text); }

    void displayReport(bool runsToZeroCoins, bool isAutoBet) const;
    void displayMultipleRunReport(const MultipleSimulationRunsOutcome& outcome, bool isAutoMaxBet, long long bet) const;
    void dumpSlotGrid(const SlotGrid& grid) const;
    // Writes the report atomically; false (one log line) when the file cannot be written.
    bool exportOutputLogFile() const;
    void exportOutputLogFileInReleaseModeOnly() const {}

    double getRtpForJackpotInPercents(const SimulatorOutputData& data, bool high) const;
    const ReportSections& sections() const { return m_sections; }
    const std::string& getReport() const { return m_report.text(); }

    void setRewardMultiplier(float rewardMultiplier) { m_rewardMultiplier = rewardMultiplier; }
    // The bet switches the runs actually played with, when a driver chose them over the
    // settings' own; the summary over runs shows these instead.
    void setAutoBetSwitches(bool isAutoMaxBetOn, bool isAutoMedianBetOn) {
        m_autoBetSwitches = {isAutoMaxBetOn, isAutoMedianBetOn};
        m_hasAutoBetSwitches = true;
    }
    float getRewardMultiplier() const { return m_rewardMultiplier; }

private:
    void displayReportContent(bool runsToZeroCoins, bool isAutoBet) const;

    std::string m_outputLogFilePath;
    // Appending is allowed from the read-only operations: the report is the logger's output.
    mutable ReportText m_report;
    const GameSettingsManager& m_gameSettingsManager;
    const SimulatorOutcomeStorage& m_simulatorOutcomeStorage;
    const PlayerProgressManager& m_playerProgressManager;
    std::shared_ptr<const AbstractExperienceManager> m_experienceManager;
    const JackpotSimulator& m_jackpotSimulator;
    float m_rewardMultiplier = 1.0f;
    std::pair<bool, bool> m_autoBetSwitches{false, false};
    bool m_hasAutoBetSwitches = false;
    ReportSections m_sections;
};

