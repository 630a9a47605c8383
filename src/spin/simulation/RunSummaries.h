#pragma once

class ReportText;
class SlotGrid;
struct MultipleSimulationRunsOutcome;
struct SimulationSettingsData;

// The report parts that stand outside a single run: the summary over several runs and the
// dump of a slot grid.
namespace RunSummaries {

void appendMultipleRunReport(ReportText& report, const MultipleSimulationRunsOutcome& outcome, float rewardMultiplier,
                             bool isAutoMaxBet, long long bet, const SimulationSettingsData& settings);

// One line per row, reel by reel: each tile's name and a blank ("null " for an empty place).
// Only rows that the last reel has are written.
void appendSlotGrid(ReportText& report, const SlotGrid& grid);

}  // namespace RunSummaries
