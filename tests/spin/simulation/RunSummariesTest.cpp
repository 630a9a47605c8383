/*
 * Checks two pieces of report text: the summary over several runs, against a golden file, and the
 * plain dump of a slot grid, against short expected strings. The runs are stored and reduced
 * first, and the grids are built from rows of tile names.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/PinnedGrid.h"
#include "level/settings/SimulationSettingsData.h"
#include "spin/simulation/ReportText.h"
#include "spin/simulation/RunSummaries.h"
#include "spin/simulation/SimulatorMultipleRunOutcomeStorage.h"

namespace {

// A missing fixture reads as an empty string and so fails the comparison.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(SLOT_TEST_FIXTURES_DIR) + "reports/" + name, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(RunSummariesTest, MultipleRunReportMatchesItsGoldenFile) {
    SimulatorMultipleRunOutcomeStorage runs(3);
    runs.addSimulationOutcome(1000, 3, 95.0, 12.5, 30.0);
    runs.addSimulationOutcome(250000, 7, 97.25, 20.0, 31.5);
    runs.addSimulationOutcome(1234567, 12, 101.5, 0.0, 29.0);
    SimulationSettingsData settings;
    settings.isAutoMedianBetOn = true;
    ReportText report;
    RunSummaries::appendMultipleRunReport(report, runs.getMultipleSimulationsOutcome(), 1.0f, false, 12500, settings);
    // Appends to the same report with other arguments, so the golden file holds both variants one
    // after the other.
    RunSummaries::appendMultipleRunReport(report, runs.getMultipleSimulationsOutcome(), 1.5f, true, 0, settings);
    EXPECT_EQ(report.text(), readFixture("multiple_runs.txt")) << report.text();
}

TEST(RunSummariesTest, GridDumpWritesTheRowsOfTheLastReel) {
    const std::vector<SlotTile> tiles{pinned::plainTile("A", 1), pinned::plainTile("B", 2)};
    // The number of rows written is that of the last reel. In the second case the reels have 2, 2
    // and 1 rows, so one row is printed and the tiles B and A below it are dropped.
    const struct {
        std::vector<std::string> rows;
        const char* text;
    } cases[] = {
        {{"A B A", "B A B"}, "A B A \nB A B \n"},
        {{"A B A", "B A -"}, "A B A \n"},  // the last reel is shorter: its missing row is lost
        {{"A X B"}, "A null B \n"},         // X is no tile: an empty place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<int> counts = pinned::rowCountsOf(c.rows);
        SlotGrid grid;
        // The grid takes its shape from the row counts before tiles are placed, since a position
        // has to exist to be filled.
        grid.configure(&counts);
        pinned::forEachPlace(c.rows, [&](const TilePosition& position, const std::string& name) {
            // The place named X is left unset, and the dump prints it as "null".
            if (name != "X") grid.setSlotTile(pinned::find(tiles, name), position);
        });
        ReportText report;
        RunSummaries::appendSlotGrid(report, grid);
        EXPECT_EQ(report.text(), c.text);
    }
}

}  // namespace
