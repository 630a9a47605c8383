/*
 * Runs the slot simulation from start to end on sample level 4, or on a copy of it with some files
 * replaced, and checks the text report or the error it leaves. Each test builds options,
 * constructs a driver, calls prepare, which loads and checks the level, and then run, after which
 * the report can be read. The tests of broken files stop at prepare and compare the whole error
 * message. Spin count, seed and a single thread are fixed, so the figures do not depend on chance
 * from one test run to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "spin/random/NumberUtils.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/simulation/SimulationDriver.h"

namespace {

std::string readFile(const std::string& path) { return engine::FileUtils::getInstance()->readText(path); }

// The report groups its digits, so "1,234,567" becomes 1234567. Text without any digit makes stoll
// throw; the patterns that feed this ask for at least one character.
long long number(const std::string& grouped) {
    std::string digits;
    for (char c : grouped) {
        if (c != ',') digits += c;
    }
    return std::stoll(digits);
}

// Sample level 4 plays two generic bonus modes and enters its free spins through a generic
// transition game.
class GenericBonusSimulationTest : public ::testing::Test {
protected:
    GenericBonusSimulationTest() : dir(engine::FileUtils::getInstance()->getWritablePath()) {}
    ~GenericBonusSimulationTest() override {
        // The generators are seeded through static functions, so their state outlives the test.
        // Seeding them anew keeps the fixed sequence of this test from leaking into the next.
        RandomNumberGenerator::seedFromDevice();
        NumberUtils::seedFromDevice();
    }

    // Only the level comes from root. Settings and jackpots are read from the shipped resources
    // even when root is an altered copy.
    SimulationOptions options(const std::string& root, long long spins, uint32_t seed) {
        SimulationOptions o;
        o.resourceRoot = root;
        o.levelIndex = 4;
        o.settingsFolder = std::string(SLOT_RESOURCES_DIR) + "data/";
        o.jackpotFile = std::string(SLOT_RESOURCES_DIR) + "simulation/jackpot.json";
        o.outputFile = dir + "report.txt";
        o.spins = spins;
        o.seed = seed;
        o.threads = 1;
        return o;
    }

    // A copy of level 4 whose files named in `files` (relative to the level folder) hold other texts.
    std::string rootWith(const std::vector<std::pair<std::string, std::string>>& files) {
        // The old copy is removed first, so no file changed by an earlier case survives. The
        // levels folder has to exist before the copy, which creates level4 but not its parents.
        const std::string root = dir + "root/";
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root + "levels");
        std::filesystem::copy(std::string(SLOT_RESOURCES_DIR) + "levels/level4", root + "levels/level4",
                              std::filesystem::copy_options::recursive);
        for (const auto& [name, text] : files) {
            // Opening the file does not create folders, so a name must lie in a folder the level
            // already has. The temporary stream closes at the end of the statement, so the text is
            // on disk before a driver reads it.
            std::ofstream(root + "levels/level4/" + name, std::ios::binary | std::ios::trunc) << text;
        }
        return root;
    }

    // "No of Bonus Games played" and "Win Amount" of a bonus mode's section.
    static std::pair<long long, long long> bonusFigures(const std::string& report, const std::string& mode) {
        std::smatch match;
        // The part between the two figures may span lines but not contain a dash, which keeps the
        // match from running on into text beyond one. The mode name goes into the pattern as it
        // is, so it must not contain characters special to a regex.
        const std::regex section("special game mode \\(" + mode +
                                 "\\):\nNo of Bonus Games played: ([0-9,]+)\n[^-]*Win Amount\\(including Jackpot\\): "
                                 "([0-9,]+)");
        EXPECT_TRUE(std::regex_search(report, match, section)) << mode;
        // A missing section has already failed the expectation above; the zeros let the caller
        // carry on and report its other checks.
        return match.empty() ? std::pair<long long, long long>{0, 0}
                             : std::pair<long long, long long>{number(match[1].str()), number(match[2].str())};
    }

    // Declared before dir, so it is built before the constructor asks FileUtils for the writable
    // path, and destroyed after dir.
    engine::testing::Harness harness{{}, SLOT_RESOURCES_DIR};
    std::string dir;
};

// All ten boxes hold the multiplier 2 and one is picked, so each game pays 2 * 100 = 200 whatever
// the seed; 30 games must show a win of 6,000. The assets describe ten boxes in a 2 by 5 grid to
// fit the ten instances.
TEST_F(GenericBonusSimulationTest, ABonusModesWinIsWhatItsGamesPaidAndTheValidatorAgrees) {
    // Every pick of this game pays exactly twice the bet of 100.
    const std::string root = rootWith({
        {"BonusGame/PickBonus.json", R"({"Rounds": [{"GameType": "PlayerPicks", "PlayerPicks": 1,
                                                     "Boxes": [{"BetMultiplier": 2, "Instances": 10}]}]})"},
        {"BonusGame/PickBonus-Assets.json",
         R"({"csb_file": "PickBonusGame.csb", "boxes": [{"csb_file": "PickBonusChest.csb"}],
             "rounds": [{"csb_file": "PickBonusPicksRound.csb", "boxes": [10],
                         "grid": {"type": "matrix", "rows": 2, "cols": 5}}],
             "success_popup": {"csb_file": "PickBonusSuccessPopup.csb"}})"},
    });
    SimulationDriver driver(options(root, 5000, 3u));
    ASSERT_TRUE(driver.prepare()) << driver.getError();
    ASSERT_TRUE(driver.run()) << driver.getError();
    const std::string report = readFile(dir + "report.txt");
    const auto [games, win] = bonusFigures(report, "PickBonus");
    // Without this the next check could hold trivially, as 0 = 0.
    EXPECT_GT(games, 10);
    EXPECT_EQ(win, 2 * 100 * games);
    EXPECT_NE(report.find("Avg Bonus Rounds Played: (1.00)"), std::string::npos);
}

// Uses the shipped level unchanged. Its payouts vary, so the checks are bounds: at least one game
// of each mode, and an average win of more than three bets of 100.
TEST_F(GenericBonusSimulationTest, TheSampleLevelPlaysItsBonusGamesAndItsTransitionIntoFreeSpins) {
    SimulationDriver driver(options(std::string(SLOT_RESOURCES_DIR), 20000, 9u));
    ASSERT_TRUE(driver.prepare()) << driver.getError();
    ASSERT_TRUE(driver.run()) << driver.getError();
    const std::string report = readFile(dir + "report.txt");
    for (const char* mode : {"PickBonus", "WheelBonus"}) {
        SCOPED_TRACE(mode);
        const auto [games, win] = bonusFigures(report, mode);
        EXPECT_GT(games, 0);
        // The games pay several bets on average (a game may win gems alone).
        EXPECT_GT(win, 3 * 100 * games);
    }
    std::smatch spins;
    // The leading digit from 1 to 9 demands at least one trigger. The dot does not match a line
    // break, so both figures must come from the same line of the report.
    ASSERT_TRUE(std::regex_search(report, spins, std::regex("\\(FreeSpins\\): Triggers = [1-9][0-9,]* .* Spins per "
                                                            "Trigger \\(Avg\\) = ([0-9.]+)")));
    // The transition game hands out 8, 10 or 15 free spins.
    EXPECT_GE(std::stod(spins[1].str()), 8.0);
    // An average of values between 8 and 15 cannot leave that range, whichever mix the run drew.
    EXPECT_LE(std::stod(spins[1].str()), 15.0);
}

// Refused where the file is read, naming it and the key, rather than when a run first plays it.
TEST_F(GenericBonusSimulationTest, ATransitionGameThatCouldWinNoFreeSpinsIsRefusedAtLoad) {
    // The box is valid for an ordinary bonus game, as it pays one bet. It is refused because this
    // file is used for the transition into free spins, and the box hands over nothing for them.
    const std::string coinsOnly = R"({"Rounds": [{"GameType": "PlayerPicks", "PlayerPicks": 1,
                                                  "Boxes": [{"BetMultiplier": 1, "Instances": 5}]}]})";
    const std::string root = rootWith({{"BonusGame/FreeSpinsPick.json", coinsOnly}});
    SimulationDriver driver(options(root, 20000, 9u));
    EXPECT_FALSE(driver.prepare());
    EXPECT_EQ(driver.getError(), root + "levels/level4/BonusGame/FreeSpinsPick.json: A box of a transition game must "
                                        "hand over 'FreeSpinCountProperty' (or 'MultiplierProperty', "
                                        "'XPMultiplierProperty', 'GameMode')");
}

// The file that is changed and the file that is named can differ: with no rounds in the assets,
// the mismatch shows up when both are compared, and the error names the logic file.
TEST_F(GenericBonusSimulationTest, ABrokenBonusFileStopsPrepareNamingTheFileAndTheRule) {
    const std::string logic = "levels/level4/BonusGame/WheelBonus.json";
    const std::string assets = "levels/level4/BonusGame/WheelBonus-Assets.json";
    const struct {
        std::string file;
        const char* text;  // null: the file is removed
        std::string named;
        std::string rule;
    } cases[] = {
        {logic, R"({"Rounds": [{"GameType": "WheelSpin", "Boxes": []}]})", logic,
         "'PlayerSpins' should be set here in order to specify spin counts"},
        {assets, R"({"csb_file": 3})", assets, "'csb_file' should be a string"},
        {assets, nullptr, assets, "Bonus game assets json does not exist"},
        {assets, R"({"csb_file": "WheelBonusGame.csb", "rounds": []})", logic,
         "amount of rounds differs in generic and assets jsons"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // rootWith takes names relative to the level folder, so the prefix is cut off:
        // "BonusGame/WheelBonus.json" remains.
        const std::string inLevel = c.file.substr(std::string("levels/level4/").size());
        const std::string root = rootWith({{inLevel, c.text ? c.text : ""}});
        // For the missing file case rootWith has just written an empty one, which is taken away
        // again before the driver is built.
        if (c.text == nullptr) std::filesystem::remove(root + c.file);
        SimulationOptions o = options(root, 100, 1u);
        SimulationDriver driver(o);
        EXPECT_FALSE(driver.prepare());
        EXPECT_EQ(driver.getError(), root + c.named + ": " + c.rule);
        // A failed prepare must not leave a report behind. The report lies outside root, so
        // rebuilding the copy does not clear it, and this check needs a writable folder without an
        // earlier report.
        EXPECT_FALSE(std::filesystem::exists(o.outputFile));
    }
}

}  // namespace
