/*
 * Builds a short simulated run by hand on a tiny level and compares the report sections written
 * from it with golden files. The tests enter game modes, play spins on fixed rows and add triggers
 * to the outcome storage. The storage then calculates its output data, and the sections append
 * their text to a shared report. Runs whose figures cannot be turned into shares are expected to
 * raise a violation instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bonusengine/outcome/TransitionReward.h"
#include "engine/services/ScratchFolder.h"
#include "rewards/JackpotSimulator.h"
#include "spin/simulation/ReportSections.h"
#include "spin/simulation/ReportText.h"
#include "TinySimulationLevel.h"

namespace {

// A missing fixture gives an empty string, so it shows up as a mismatch in the comparison rather
// than as an error here.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(SLOT_TEST_FIXTURES_DIR) + "reports/" + name, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Compares with a golden file; the text actually written lands beside the build for review.
void expectGolden(const std::string& name, const std::string& actual) {
    const std::string expected = readFixture(name);
    if (expected != actual) {
        std::ofstream(std::filesystem::temp_directory_path() / ("actual_" + name), std::ios::binary) << actual;
    }
    EXPECT_EQ(expected, actual) << "written to " << (std::filesystem::temp_directory_path() / ("actual_" + name));
}

class ReportSectionsTest : public TinySimulationLevelTest {
protected:
    // The jackpot file has to be complete on disk before the simulator reads it, and the simulator
    // has to exist before the sections are built on it. That is why both are made in the body and
    // held by pointer.
    ReportSectionsTest() : TinySimulationLevelTest(100000) {
        const std::filesystem::path dir = scratch.path();
        jackpotPath = (dir / "jackpot.json").string();
        std::ofstream(jackpotPath) << R"({"min_jackpot_value": 1000, "max_jackpot_value": 5000,
            "jackpot_timeup_minutes": 10, "fake_player_win_probability": 0.5, "eligibility_criteria": {"bet": "max"}})";
        jackpot = std::make_unique<JackpotSimulator>(jackpotPath);
        sections = std::make_unique<ReportSections>(report, storage, *jackpot);
    }

    // Registers the mode and makes it current, so the spins that follow are booked to it until the
    // next call.
    void enter(const std::shared_ptr<GameMode>& mode) {
        storage.addGameMode(mode);
        storage.setCurrentGameMode(mode);
    }

    // One spin on pinned rows at the bet; its wins go through the real win manager.
    void spin(const std::vector<std::string>& rows, long long bet) {
        pin(rows);
        WinManager& wins = container().getWinManager();
        storage.spinIsStarting(bet);
        // Reset comes before calculate, so that the win looked at below is this spin's own and
        // nothing is carried over from the spin before.
        wins.reset();
        wins.calculate(container().getSlotGrid(), 1.0f, bet);
        // A losing spin adds no win data but is still started and ended, so it counts as a spin
        // and its bet is included.
        if (wins.isWinOccurred()) {
            storage.addWin(wins.getWinData());
        }
        storage.spinIsEnded();
    }

    // Declared before the members built from it, so the folder exists when the constructor body
    // writes into it. Destruction runs in reverse, so the sections go before the report and the
    // jackpot.
    engine::ScratchFolder scratch{"report_sections_test"};
    std::string jackpotPath;
    std::unique_ptr<JackpotSimulator> jackpot;
    ReportText report;
    std::unique_ptr<ReportSections> sections;
};

TEST_F(ReportSectionsTest, ModesPayTablesAndTriggersOfAShortRun) {
    // Entered out of name order: the report still lists them by name.
    enter(defaultMode);
    spin({"B B B", "A A A", "B B B"}, 100);
    spin({"B B B", "B G1 B", "B B B"}, 100);  // a losing spin
    spin({"B B B", "J J J", "B B B"}, 100);   // pays and wins the jackpot
    storage.addTrigger("Free");
    storage.addGenericTransitionWin("Free", TransitionReward{5, 0, 2, ""});
    enter(freeMode);
    spin({"B B B", "A A A", "B B B"}, 100);
    spin({"B B B", "B B B", "B B B"}, 100);
    storage.addTrigger("Bonus");
    enter(bonusMode);
    storage.addGenericBonusGameWin("Bonus", coinlessBonusOutput(12, 3, 4), 0);
    // Has to follow the last win and trigger, because the sections print the calculated figures.
    storage.calculateOutputData();

    sections->displayReportForGameModes();
    sections->displayReportForTriggers();
    expectGolden("sections.txt", report.text());
}

TEST_F(ReportSectionsTest, AWinlessRunHasZeroSharesAndNoTrigger) {
    enter(defaultMode);
    // With a total win of 0, a share of the win has no divisor. The golden file pins that such
    // shares print as zero instead of failing.
    spin({"B B B", "B B B", "B B B"}, 100);
    storage.calculateOutputData();
    sections->displayReportForGameModes();
    sections->displayReportForTriggers();
    expectGolden("winless_sections.txt", report.text());
}

TEST_F(ReportSectionsTest, ZeroSpinsAndBrokenSharesAreRefused) {
    enter(defaultMode);
    storage.calculateOutputData();
    // The mode was entered but never spun, so figures per spin would divide by zero spins.
    expectViolation([&] { sections->displayReportForGameModes(); }, "Division by 0");
    storage.addTrigger("Free");
    expectViolation([&] { sections->displayReportForTriggers(); }, "Division by 0");

    spin({"B B B", "A A A", "B B B"}, 100);
    storage.addFreeGameWin(kDefault, 10000, false);  // credits outside the pay table
    // Fetched after the extra 10,000 credits, so the mode's total holds a win that no pay table
    // line accounts for. The shares of the lines then no longer match the total, and the pay table
    // is refused.
    SimulatorOutputData data = storage.getOutputDataPerMode(kDefault);
    expectViolation([&] { sections->displayPayTableForGameModes(data); }, "The percentage of the win amount is wrong");
}

}  // namespace
