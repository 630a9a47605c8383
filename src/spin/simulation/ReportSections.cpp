/*
 * Turns the per-mode records of a simulation run into report lines: figures for the game modes,
 * pay tables and trigger frequencies. The display methods read the outcome storage and append to
 * the shared ReportText, so the order of calls is the order of the text. A pay table takes three
 * steps: wins are counted over tiles, precise positions and groups, lines are written with their
 * shares of that count and of the mode's win, and the summed shares are asserted to come to about
 * a hundred. Jackpot returns are recomputed from the simulator's minimum and maximum values
 * instead of the amounts won.
 */
#include "spin/simulation/ReportSections.h"

#include <cmath>
#include <cstdio>
#include <vector>
#include <string>

#include "engine/base/Assert.h"
#include "level/modes/GameMode.h"
#include "rewards/JackpotSimulator.h"
#include "spin/simulation/ReportText.h"
#include "spin/simulation/SimulatorOutcomeStorage.h"

namespace {

std::string grouped(long long value) { return ReportText::groupDigits(value); }

// Percentage of part in whole: share(50, 200) gives 25.0. A whole of zero or less gives 0.0, so
// callers can print a share of nothing without a division by zero.
double share(long long part, long long whole) {
    return whole > 0 ? static_cast<double>(part) * 100.0 / static_cast<double>(whole) : 0.0;
}

// A total of exactly 0.0 passes because a mode without wins has no shares to add. Otherwise one
// point of deviation is tolerated: 99.2 passes, 98.9 does not.
bool addsUpToHundred(double total) { return total == 0.0 || std::fabs(total - 100.0) <= 1.0; }

}  // namespace

// Only references are kept, so the report, the storage and the jackpot simulator must outlive this
// object.
ReportSections::ReportSections(ReportText& report, const SimulatorOutcomeStorage& storage,
                               const JackpotSimulator& jackpot)
    : m_report(report), m_storage(storage), m_jackpotSimulator(jackpot) {}

// Takes the jackpot money actually won out of the total and puts the same number of jackpots back
// at the chosen value. With totalBet 1000, totalWin 900, totalJackpotWin 200, two jackpots and a
// value of 150 this is (700 + 300) * 100 / 1000 = 100.0. The bet must not be zero;
// appendJackpotDataPerGameModeToReport checks that before calling.
double ReportSections::getRtpForJackpotInPercents(const SimulatorOutputData& data, bool high) const {
    GAME_ASSERT(data.totalBet != 0, "Division by 0");
    const long long value = high ? m_jackpotSimulator.getMaxJackpotValue() : m_jackpotSimulator.getMinJackpotValue();
    // The value is widened to double before it is multiplied by the count, so a large product
    // can't overflow a long long.
    return (static_cast<double>(data.totalWin - data.totalJackpotWin) +
            static_cast<double>(value) * static_cast<double>(data.noOfJackpots)) *
           100.0 / static_cast<double>(data.totalBet);
}

void ReportSections::displayReportForGameModes() const {
    const SimulatorOutputData& combined = m_storage.getCombinedOutputData();
    for (const auto& [name, mode] : m_storage.getGameModes()) {
        const SimulatorOutputData& r = m_storage.getOutputDataPerMode(name);
        const bool isBonus = mode->hasProperty(GameModeProperty::Type::BonusGameName);
        const bool isFreeSpin = mode->hasProperty(GameModeProperty::Type::FreeSpinCount);
        const bool isDefault = name == GameMode::getDefaultGameModeName();
        m_report.appendLine("%s", kSeparator);
        if (isDefault) {
            m_report.appendLine("default game mode:");
        } else {
            m_report.appendLine("special game mode (%s):", name.c_str());
        }
        // A bonus mode is measured in games, one per trigger, and its averages divide by that
        // number; other modes are measured in spins. The float casts keep the fraction: 25 rounds
        // in 10 games read 2.50, not 2.
        if (isBonus) {
            const float games = static_cast<float>(r.noOfTriggers);
            m_report.appendLine("No of Bonus Games played: %s", grouped(r.noOfTriggers).c_str());
            m_report.appendLine("Avg Bonus Rounds Played: (%0.2f)",
                                static_cast<double>(static_cast<float>(r.bonusRoundsPlayed) / games));
            m_report.appendLine("Secondary Currency Gems Won : %s (%0.2f)", grouped(r.gemsWon).c_str(),
                                static_cast<double>(static_cast<float>(r.gemsWon) / games));
            m_report.appendLine("Rubies (XP Bonus) Won : %s (%0.2f)", grouped(r.rubiesWon).c_str(),
                                static_cast<double>(static_cast<float>(r.rubiesWon) / games));
        } else {
            // share() would quietly give 0.0 here, so the assertion is what states that a run
            // reporting a non-bonus mode must have spins.
            GAME_ASSERT(combined.noOfSpins != 0, "Division by 0");
            m_report.appendLine("No of Spins: %s (%0.2f %%)", grouped(r.noOfSpins).c_str(),
                                share(r.noOfSpins, combined.noOfSpins));
            if (!isDefault) {
                m_report.appendLine("\t(Average) Spins Won = %0.2f", static_cast<double>(r.getMeanFreeSpin()));
                m_report.appendLine("\t(Average) Multiplier Won = %0.2f", static_cast<double>(r.getMeanMultiplier()));
                m_report.appendLine("\t(Average) XP Multiplier Won = %0.2f",
                                    static_cast<double>(r.getMeanXpMultiplier()));
            }
        }
        // The share is taken of the combined win, which also holds the level-up coins (see
        // ReportValidator::validateWinAmount), so the shares of the modes need not reach 100
        // together.
        m_report.appendLine("Win Amount(including Jackpot): %s (%0.2f %%)", grouped(r.totalWin).c_str(),
                            share(r.totalWin, combined.totalWin));
        // The frequency relates to this mode's own spins, not to those of the run. Bonus modes are
        // left out because they are not counted in spins.
        if (!isBonus && r.noOfSpins >= 1) {
            m_report.appendLine("Win Frequency: %s (%0.2f %%)", grouped(r.noOfWins).c_str(),
                                share(r.noOfWins, r.noOfSpins));
        }
        // Without a win the four statistics lines are dropped rather than printed as zeros.
        if (r.noOfWins > 0) {
            m_report.appendLine("Max Win: %s (%0.2f)", grouped(r.maxWin).c_str(), r.maxWinPerBet);
            m_report.appendLine("Mean Win: %s (%0.2f)", grouped(r.meanWin).c_str(), r.meanWinPerBet);
            m_report.appendLine("Median Win: %s (%0.2f)", grouped(r.medianWin).c_str(), r.medianWinPerBet);
            m_report.appendLine("Standard Dev Win: %s (%0.2f)", grouped(r.stdDevWin).c_str(), r.stdDevWinPerBet);
        }
        appendJackpotDataPerGameModeToReport(r);
        // Without a bet there is no ratio to compute, so the text "inf" is written literally, even
        // when the win is zero too.
        if (r.totalBet <= 0) {
            m_report.appendLine("Return to Player: inf %%");
        } else if (isBonus || isFreeSpin) {
            // Same formula as the plain return below; only the label differs for bonus and
            // free-spin modes.
            m_report.appendLine("Theoretical return to Player: %0.2f %%", share(r.totalWin, r.totalBet));
        } else {
            m_report.appendLine("Return to Player: %0.2f %%", share(r.totalWin, r.totalBet));
        }
    }
    // A second pass puts the pay tables after the figures of all modes. A bonus mode has no pay
    // table and leaves just its separator line.
    for (const auto& [name, mode] : m_storage.getGameModes()) {
        m_report.appendLine("%s", kSeparator);
        if (mode->hasProperty(GameModeProperty::Type::BonusGameName)) {
            continue;
        }
        m_report.appendLine("Pay table report %s:", name.c_str());
        displayPayTableForGameModes(m_storage.getOutputDataPerMode(name));
    }
}

void ReportSections::appendJackpotDataPerGameModeToReport(const SimulatorOutputData& data) const {
    m_report.appendLine("Jackpots won: %s", grouped(data.noOfJackpots).c_str());
    m_report.appendLine("Total win from Jackpot: %s", grouped(data.totalJackpotWin).c_str());
    // This guard must stay ahead of getRtpForJackpotInPercents, which asserts a non-zero bet. With
    // no jackpots in the record the high and low figures come out equal.
    if (data.totalBet <= 0) {
        m_report.appendLine("Jackpot value high RTP: inf %%");
        m_report.appendLine("Jackpot value low RTP: inf %%");
    } else {
        m_report.appendLine("Jackpot value high RTP: %0.2f %%", getRtpForJackpotInPercents(data, true));
        m_report.appendLine("Jackpot value low RTP: %0.2f %%", getRtpForJackpotInPercents(data, false));
    }
}

// The denominator of the count shares. It has to cover the same three collections that the two
// calculateAndAppend methods print; a kind of win added to one side alone would push the shares
// away from 100 and trip the check in displayPayTableForGameModes.
long long ReportSections::getTileAndGroupWinCount(const SimulatorOutputData& data) const {
    long long count = 0;
    for (const auto& tile : data.tileWinResults) {
        for (const auto& cell : tile.second) {
            count += cell.second.winCount;
        }
    }
    for (const auto& cell : data.preciseWinResults) {
        count += cell.second.winCount;
    }
    for (const auto& group : data.tileGroupWinResults) {
        for (const auto& cell : group.second) {
            count += cell.second.winCount;
        }
    }
    return count;
}

namespace {

// One composed pay-table line: count and amount with their shares, then `tail` as it stands.
std::string payLine(int count, long long winCount, double countShare, long long totalWin, double amountShare,
                    const std::string& tail) {
    const std::string counted = grouped(winCount);
    const std::string amount = grouped(totalWin);
    // Sized from the variable texts; the 96 extra bytes are for the fixed text, the count, the two
    // percentages and the terminating zero. snprintf cuts a longer line instead of overrunning the
    // buffer.
    std::vector<char> line(counted.size() + amount.size() + tail.size() + 96);
    // A count of 3 with 1200 wins (25 %) worth 45000 (30 %) reads "x3 : TW = 1,200 (25.00 %) : AW
    // = 45,000 (30.00 %)", followed by the tail.
    std::snprintf(line.data(), line.size(), "x%d : TW = %s (%0.2f %%) : AW = %s (%0.2f %%)%s", count, counted.c_str(),
                  countShare, amount.c_str(), amountShare, tail.c_str());
    return line.data();
}

// One pay-table line of a tile cell; the jackpot part, when present, joins the amount shares.
// Tile lines end in a blank and the jackpot part, which may be empty.
std::string tileLine(const TileWinResult& cell, long long allWinCount, long long modeWin, double& countShares,
                     double& amountShares) {
    const double countShare = allWinCount < 1 ? 0.0 : share(cell.winCount, allWinCount);
    const double amountShare = share(cell.totalWin, modeWin);
    std::string jackpotPart;
    // The jackpot win is added on top of the cell's totalWin, so the check on the sums expects the
    // two amounts to be separate. With modeWin 1000, totalWin 300 and totalJackpotWin 200 the line
    // shows 30.00 % and 20.00 %, and amountShares grows by 50.
    if (cell.totalJackpotWin > 0) {
        GAME_ASSERT(modeWin != 0, "Division by 0");
        const double jackpotShare = static_cast<double>(cell.totalJackpotWin) * 100.0 / static_cast<double>(modeWin);
        char text[128];
        std::snprintf(text, sizeof text, "JAW = %s (%0.2f %%)", grouped(cell.totalJackpotWin).c_str(), jackpotShare);
        jackpotPart = text;
        amountShares += jackpotShare;
    }
    // Both sums are running totals owned by the caller, which starts them at zero. They take the
    // unrounded shares, so rounding to two decimals in the text does not add up in the check.
    countShares += countShare;
    amountShares += amountShare;
    return payLine(cell.count, cell.winCount, countShare, cell.totalWin, amountShare, " " + jackpotPart);
}

}  // namespace

std::pair<double, double> ReportSections::calculateAndAppendTileWinResults(const SimulatorOutputData& data,
                                                                           long long allWinCount) const {
    double countShares = 0.0;
    double amountShares = 0.0;
    for (const auto& tile : data.tileWinResults) {
        // The heading below reads the first cell, which an empty map does not have.
        if (tile.second.empty()) {
            continue;
        }
        // One heading serves all cells of the tile, with the name taken from the first of them.
        m_report.appendLine("%s", tile.second.begin()->second.tileName.c_str());
        for (const auto& cell : tile.second) {
            m_report.appendLine("%s", tileLine(cell.second, allWinCount, data.totalWin, countShares, amountShares).c_str());
        }
    }
    // Wins at exact positions, after the tiles.
    if (!data.preciseWinResults.empty()) {
        m_report.appendLine("%s", SimulatorOutcomeStorage::kPreciseWinName);
        for (const auto& cell : data.preciseWinResults) {
            m_report.appendLine("%s", tileLine(cell.second, allWinCount, data.totalWin, countShares, amountShares).c_str());
        }
    }
    return {countShares, amountShares};
}

std::pair<double, double> ReportSections::calculateAndAppendTileGroupWinResults(const SimulatorOutputData& data,
                                                                                long long allWinCount) const {
    double countShares = 0.0;
    double amountShares = 0.0;
    for (const auto& group : data.tileGroupWinResults) {
        // The heading is the map key, so no cell is needed for it and an empty group still prints
        // its name.
        m_report.appendLine("%s", group.first.c_str());
        for (const auto& entry : group.second) {
            const TileGroupWinResult& cell = entry.second;
            const double countShare = allWinCount < 1 ? 0.0 : share(cell.winCount, allWinCount);
            const double amountShare = share(cell.totalWin, data.totalWin);
            countShares += countShare;
            amountShares += amountShare;
            // Group lines carry no jackpot part, hence the empty tail and no blank at the end.
            m_report.appendLine(
                "%s", payLine(cell.count, cell.winCount, countShare, cell.totalWin, amountShare, "").c_str());
        }
    }
    return {countShares, amountShares};
}

void ReportSections::displayPayTableForGameModes(const SimulatorOutputData& data) const {
    m_report.appendLine("Tile win results:");
    // Counted before any line is written, because each line needs the full count for its share.
    // The two calls that follow print while they sum, so they must stay under their own headings.
    const long long allWinCount = getTileAndGroupWinCount(data);
    const auto tiles = calculateAndAppendTileWinResults(data, allWinCount);
    m_report.appendLine("Group win results:");
    const auto groups = calculateAndAppendTileGroupWinResults(data, allWinCount);
    // Neither part has to reach 100 alone: tiles at 60 and groups at 40 pass. The sums are checked
    // after the lines are in the report, so the figures behind a failure are already in its text.
    GAME_ASSERT(addsUpToHundred(tiles.first + groups.first), "The percentage of the win count is wrong");
    GAME_ASSERT(addsUpToHundred(tiles.second + groups.second), "The percentage of the win amount is wrong");
}

void ReportSections::displayReportForTriggers() const {
    const long long spins = m_storage.getCombinedOutputData().noOfSpins;
    const long long total = m_storage.getTotalTriggerCount();
    if (total < 1) {
        m_report.appendLine("No Trigger detected");
    } else {
        m_report.appendLine("Triggers:");
        // Reached with at least one trigger, which presupposes spins to cause it.
        GAME_ASSERT(spins != 0, "Division by 0");
        for (const auto& entry : m_storage.getGameModes()) {
            const std::string& name = entry.first;
            if (name == GameMode::getDefaultGameModeName()) {
                continue;
            }
            const SimulatorOutputData& r = m_storage.getOutputDataPerMode(name);
            // The percentage relates triggers to all spins of the run, while the average uses the
            // mode's own spins: 5 triggers in a run of 1000 spins, with 50 spins played in the
            // mode, read 0.50 % and 10.00.
            m_report.appendLine("special game mode (%s): Triggers = %s (%0.2f %%) : Spins per Trigger (Avg) = %0.2f",
                                name.c_str(), grouped(r.noOfTriggers).c_str(), share(r.noOfTriggers, spins),
                                static_cast<double>(static_cast<float>(r.noOfSpins) /
                                                    static_cast<float>(r.noOfTriggers)));
        }
        m_report.appendLine("Total = %s (%0.2f %%)", grouped(total).c_str(), share(total, spins));
    }
    m_report.appendLine("%s", kSeparator);
}
