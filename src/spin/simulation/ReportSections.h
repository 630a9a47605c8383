#pragma once

#include <utility>

class JackpotSimulator;
class ReportText;
class SimulatorOutcomeStorage;
struct SimulatorOutputData;

// The per-mode parts of the simulation report: one section per game mode, the pay table of
// every paying mode and the trigger summary. Modes are visited in the byte order of their names.
class ReportSections {
public:
    static constexpr const char* kSeparator =
        "--------------------------------------------------------------------------";

    ReportSections(ReportText& report, const SimulatorOutcomeStorage& storage, const JackpotSimulator& jackpot);

    void displayReportForGameModes() const;
    void displayReportForTriggers() const;
    void appendJackpotDataPerGameModeToReport(const SimulatorOutputData& data) const;
    void displayPayTableForGameModes(const SimulatorOutputData& data) const;
    long long getTileAndGroupWinCount(const SimulatorOutputData& data) const;
    // Both return the sums of the count shares and of the amount shares of the lines written.
    std::pair<double, double> calculateAndAppendTileWinResults(const SimulatorOutputData& data,
                                                               long long allWinCount) const;
    std::pair<double, double> calculateAndAppendTileGroupWinResults(const SimulatorOutputData& data,
                                                                    long long allWinCount) const;

    // The return to player if every jackpot of the record had paid the jackpot's maximum
    // (high) or minimum value.
    double getRtpForJackpotInPercents(const SimulatorOutputData& data, bool high) const;

private:
    ReportText& m_report;
    const SimulatorOutcomeStorage& m_storage;
    const JackpotSimulator& m_jackpotSimulator;
};
