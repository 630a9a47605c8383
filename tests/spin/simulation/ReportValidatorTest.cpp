/*
 * Checks that the totals recorded during a simulation agree with the player's balance, and that
 * the finished run report is written exactly as expected. The fixture keeps two accounts of the
 * same spins: the outcome storage records bets and wins, while the player's credits are changed
 * separately. The validator compares the two, so a test breaks one side on purpose to see it
 * refused. The logger tests reuse the same state to produce the single-run and multiple-run text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "../support/SpinnerStateFixture.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/ScratchFolder.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/settings/AbstractGameSettingsJsonPathProvider.h"
#include "level/settings/GameSettingsManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "rewards/JackpotSimulator.h"
#include "spin/simulation/Logger.h"
#include "spin/simulation/ReportValidator.h"
#include "spin/simulation/SimulatorMultipleRunOutcomeStorage.h"
#include "spin/simulation/SimulatorOutcomeStorage.h"

namespace {

// Both paths lead to the same bundled file, so the tests do not depend on settings saved by a
// player.
class BundledSettings : public AbstractGameSettingsJsonPathProvider {
public:
    std::string getGameSettingsJsonPath() const override { return path(); }
    std::string getDefaultGameSettingsJsonPath() const override { return path(); }
    static std::string path() { return std::string(SLOT_RESOURCES_DIR) + "data/GameSettings.json"; }
};

// A one-mode level and a player without backups on the bundled settings.
class ReportValidatorTest : public spin_support::SpinnerStateTest {
protected:
    // The order matters: the experience manager needs the settings, the player needs both, and the
    // storage is reset with the player's credits before the first spin. That starting balance is
    // what later bets and wins are measured against.
    ReportValidatorTest() {
        open({{pinned::lineTile("A", 1, {{3, 5, 0}}), pinned::plainTile("B", 2)}, {3, 3, 3}, {{1, 1, 1}}});
        settings = std::make_unique<GameSettingsManager>(std::make_shared<BundledSettings>());
        experience = AbstractExperienceManager::create(*settings);
        player = std::make_unique<PlayerProgressManager>(
            *settings, experience,
            std::make_shared<UserDefaultsDataStorageManager>(engine::KeyValueStore::getInstance()), false);
        storage.reset(player->getCurrentCredits(), level);
        mode = std::make_shared<GameMode>(GameMode::getDefaultGameModeName());
        storage.addGameMode(mode);
        storage.setCurrentGameMode(mode);
    }

    // Plays one spin with a win set by hand, booking it in the storage and on the player. With
    // debit false the storage still records the bet but the player keeps the credits, so the two
    // accounts drift apart by the bet.
    void spin(long long bet, long long win, bool debit) {
        if (debit) player->changeCreditsBy(-bet, false, false, false);
        storage.spinIsStarting(bet);
        container().getWinManager().reset();
        // Puts the win straight into the win manager after its reset, with no tiles evaluated, so
        // the amount is exactly the one asked for. It has to be in place before the spin ends.
        container().getWinManager().adjustCurrentSpinWinAmount(win);
        storage.spinIsEnded();
        player->changeCreditsBy(win, false, false, false);
    }

    std::unique_ptr<GameSettingsManager> settings;
    std::shared_ptr<AbstractExperienceManager> experience;
    std::unique_ptr<PlayerProgressManager> player;
    std::shared_ptr<GameMode> mode;
    SimulatorOutcomeStorage storage{container()};
};

TEST_F(ReportValidatorTest, ABalancedRunPassesAndASkippedDebitFails) {
    spin(100, 0, true);
    spin(100, 250, true);
    storage.addLevelUpCoins(500);
    // Level-up coins are booked on both sides as well. The balance is now the start - 200 in bets
    // + 250 in wins + 500 in coins, a gain of 550.
    player->changeCreditsBy(500, false, false, false);
    const ReportValidator validator(*settings, storage, *player);
    validator.validateReport();

    // The storage counts a third bet of 100 that never left the player, so the real balance is 100
    // above the calculated one.
    spin(100, 0, false);
    expectViolation([&] { validator.validateReport(); }, "The final data is not correct");
}

TEST_F(ReportValidatorTest, CreditsOutsideTheModesBreakTheWinAmount) {
    spin(100, 40, true);
    const ReportValidator validator(*settings, storage, *player);
    validator.validateWinAmount();
    // A win credited to a mode the run never entered is missing from the modes' sum.
    storage.addFreeGameWin("Unentered", 70, false);
    player->changeCreditsBy(70, false, false, false);
    // The 70 credits are in the storage and on the player, so the final balance still agrees. Only
    // the sum over the entered modes, which stays at 40, reveals them.
    validator.validateFinalWin();
    expectViolation([&] { validator.validateWinAmount(); }, "The win amount is not correct");
}

// Returns an empty string for a file that cannot be opened. Binary mode keeps line endings as they
// are, which a byte-for-byte comparison needs.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST_F(ReportValidatorTest, RunReportIsWrittenByteForByte) {
    spin(100, 0, true);
    spin(100, 250, true);
    storage.addLevelUpCoins(500);
    player->changeCreditsBy(500, false, false, false);
    // The report prints calculated figures, so this comes after the last spin and coin booking and
    // before the logger is asked for text.
    storage.calculateOutputData();
    const engine::ScratchFolder scratch("run_report_test");
    const std::filesystem::path dir = scratch.path();
    std::ofstream(dir / "jackpot.json") << R"({"min_jackpot_value": 1000, "max_jackpot_value": 5000,
        "jackpot_timeup_minutes": 10, "fake_player_win_probability": 0.5, "eligibility_criteria": {"bet": "max"}})";
    const JackpotSimulator jackpot((dir / "jackpot.json").string());
    const Logger logger((dir / "report.txt").string(), *settings, storage, *player, experience, jackpot);
    logger.displayReport(true, false);
    SimulatorMultipleRunOutcomeStorage runs(1);
    runs.addSimulationOutcome(storage.getSpinsCount(), player->getCurrentStars(), storage.getRtpInPercents(),
                              storage.getWinForSpecialGameModesInPercents(), storage.getWinFrequencyInPercents());
    // Appended to the text of displayReport, so the one golden file covers the single-run report
    // and the multiple-run summary together.
    logger.displayMultipleRunReport(runs.getMultipleSimulationsOutcome(), false, 100);
    ASSERT_TRUE(logger.exportOutputLogFile());
    const std::string written = readFile((dir / "report.txt").string());
    // First the file against the logger's own text, then the file against the fixture: a failure
    // here points to the export, one below to the content.
    EXPECT_EQ(written, logger.getReport());
    const std::string expected = readFile(std::string(SLOT_TEST_FIXTURES_DIR) + "reports/run_report.txt");
    // On a mismatch the text actually written is kept in the temporary folder for comparison,
    // since the scratch folder goes away with the test.
    if (expected != written) {
        std::ofstream(std::filesystem::temp_directory_path() / "actual_run_report.txt", std::ios::binary) << written;
    }
    EXPECT_EQ(expected, written);
}

TEST_F(ReportValidatorTest, AWinlessRunSummaryHasNoWinFigures) {
    spin(100, 0, true);
    storage.calculateOutputData();
    const JackpotSimulator jackpot(std::string(SLOT_RESOURCES_DIR) + "simulation/jackpot.json");
    // The folder in this path does not exist, so the export at the end has to return false. The
    // text is built in memory and can be read all the same.
    const Logger logger("/nonexistent-dir/report.txt", *settings, storage, *player, experience, jackpot);
    logger.displayReport(false, true);
    const std::string& text = logger.getReport();
    EXPECT_NE(text.find("Total Spins: 1\n"), std::string::npos);
    EXPECT_NE(text.find("\nTotal Bet: 100\n"), std::string::npos);
    // With no winning spin there is nothing to take a maximum, mean or median of, so these lines
    // are left out altogether, not printed as zero.
    for (const char* absent : {"Big Win", "Max Win", "Mean Win", "Median Win", "Standard Deviation Win"}) {
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    }
    EXPECT_FALSE(logger.exportOutputLogFile());
}

}  // namespace
