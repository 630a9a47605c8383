/*
 * Appends two stand-alone pieces of text to a report: the summary of a series of runs and a
 * picture of a slot grid. Both functions keep no state and take their data ready-made, so nothing
 * is computed here beyond formatting.
 */
#include "spin/simulation/RunSummaries.h"

#include <string>
#include <vector>

#include "level/settings/SimulationSettingsData.h"
#include "level/data/SlotTile.h"
#include "spin/TilePosition.h"
#include "spin/grid/SlotGrid.h"
#include "spin/simulation/MultipleSimulationRunsOutcome.h"
#include "spin/simulation/ReportSections.h"
#include "spin/simulation/ReportText.h"

namespace RunSummaries {

void appendMultipleRunReport(ReportText& report, const MultipleSimulationRunsOutcome& outcome, float rewardMultiplier,
                             bool isAutoMaxBet, long long bet, const SimulationSettingsData& settings) {
    const auto grouped = [](long long value) { return ReportText::groupDigits(value); };
    const char* separator = ReportSections::kSeparator;
    report.appendLine("%s", separator);
    report.appendLine("No of Simulations: %s", grouped(outcome.noOfRuns).c_str());
    // The trailing blank stands where a lone "%" would otherwise end the format.
    report.appendLine("Reward Multiplier: %0.2f ", static_cast<double>(rewardMultiplier));
    // With auto max bet on, the bet argument is ignored.
    if (isAutoMaxBet) {
        report.appendLine("Bet: Auto Max Bet");
    } else {
        report.appendLine("Bet: %s", grouped(bet).c_str());
    }
    // An empty line goes through "%s" because compilers that check formats can warn about an empty
    // format string.
    report.appendLine("%s", "");
    report.appendLine("Total Spins: %s", grouped(outcome.spins.sum).c_str());
    report.appendLine("Max Spins: %s", grouped(outcome.spins.max).c_str());
    report.appendLine("Min Spins: %s", grouped(outcome.spins.min).c_str());
    report.appendLine("Mean Spins: %0.2f", outcome.spins.mean);
    report.appendLine("Median Spins: %0.2f", outcome.spins.median);
    report.appendLine("Standard Dev Spins: %0.2f", outcome.spins.standardDeviation);
    report.appendLine("%s", "");
    report.appendLine("Max Stars: %s", grouped(outcome.stars.max).c_str());
    report.appendLine("Min Stars: %s", grouped(outcome.stars.min).c_str());
    report.appendLine("Mean Stars: %0.2f", outcome.stars.mean);
    report.appendLine("Median Stars: %0.2f", outcome.stars.median);
    report.appendLine("Standard Dev Stars: %0.2f", outcome.stars.standardDeviation);
    report.appendLine("%s", separator);
    report.appendLine("%s", "");
    // The figures must already be percentages, since the sign is just appended: 95.5 reads
    // "95.50%".
    report.appendLine("Max RTP: %0.2f%%", outcome.rtp.max);
    report.appendLine("Min RTP: %0.2f%%", outcome.rtp.min);
    report.appendLine("Mean RTP: %0.2f%%", outcome.rtp.mean);
    report.appendLine("Median RTP: %0.2f%%", outcome.rtp.median);
    report.appendLine("Standard Dev RTP: %0.2f%%", outcome.rtp.standardDeviation);
    report.appendLine("%s", separator);
    report.appendLine("%s", "");
    report.appendLine("Mean Total Win from Special Game Modes: %0.2f%%", outcome.winForSpecialGameModesPercent.mean);
    report.appendLine("Mean Win Frequency: %0.2f%%", outcome.winFrequencyPercent.mean);
    report.appendLine("%s", separator);
    // These switches come from the settings argument; isAutoMaxBet decides only the bet line
    // above, so the caller has to keep the two consistent.
    report.appendLine("AutoMaxBet: %s", settings.isAutoMaxBetOn ? "On" : "Off");
    report.appendLine("AutoMedianBet: %s", settings.isAutoMedianBetOn ? "On" : "Off");
    report.appendLine("%s", separator);
    report.appendLine("%s", "");
}

// The grid is walked reel by reel while the report needs rows, so each row's text is gathered
// across the reels and written when the last reel has added its tile. With three reels a line
// reads like "A B C ".
void appendSlotGrid(ReportText& report, const SlotGrid& grid) {
    const int reels = grid.getReelsCount();
    // A row count of zero or less gives no rows; casting a negative one to size_t would ask for an
    // enormous vector.
    std::vector<std::string> rows(static_cast<size_t>(grid.getMaxRows() > 0 ? grid.getMaxRows() : 0));
    for (int reel = 0; reel < reels; ++reel) {
        const int rowCount = grid.getRowsCountForReel(reel);
        // Reels may differ in height, so the reel's own count bounds the loop, and the second
        // condition keeps the index inside rows.
        for (int row = 0; row < rowCount && row < static_cast<int>(rows.size()); ++row) {
            const SlotTile* tile = grid.getSlotTile(TilePosition(reel, row));
            std::string& text = rows[static_cast<size_t>(row)];
            // An empty cell still writes a word, so the tiles of later reels keep their place in
            // the line.
            text += tile != nullptr ? tile->name + " " : std::string("null ");
            if (reel == reels - 1) {
                report.appendLine("%s", text.c_str());
            }
        }
    }
}

}  // namespace RunSummaries
