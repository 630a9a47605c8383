/*
 * Runs the whole simulation driver on the sample levels and judges it by its return values and the
 * report file it writes. A test fills in options, calls prepare(), which loads and checks the
 * input, and then run(), which plays the spins, writes the report and validates the totals.
 * Helpers write changed settings or level files into a writable folder, so the bundled resources
 * stay untouched. Repeated seeds, different thread counts and pinned reports guard against any
 * change in what is drawn, paid or counted.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/base/Json.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/Harness.h"
#include "spin/random/NumberUtils.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/simulation/SimulationDriver.h"

namespace {

// Gives an empty string if the file does not exist, so tests that compare two files also check
// that one of them is not empty.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool exists(const std::string& path) { return std::filesystem::exists(path); }

// A driver that forgets to take the bet of one paid spin.
class SkippingDriver : public SimulationDriver {
public:
    using SimulationDriver::SimulationDriver;

protected:
    // The counter goes up before the comparison, so exactly the 100th call takes nothing and the
    // others are passed on. The player ends up one bet richer than the recorded totals allow.
    void debitBet(PlayerProgressManager& player, long long bet) override {
        if (++m_paidSpins != 100) SimulationDriver::debitBet(player, bet);
    }

private:
    int m_paidSpins = 0;
};

class SimulationDriverTest : public ::testing::Test {
protected:
    SimulationDriverTest() : dir(engine::FileUtils::getInstance()->getWritablePath()) {}
    // Both generators are shared by the whole process. Seeding them from the device again keeps a
    // test's fixed seed from making later tests predictable.
    ~SimulationDriverTest() override {
        RandomNumberGenerator::seedFromDevice();
        NumberUtils::seedFromDevice();
    }

    // Valid options that a test then changes in one or two places. Each call also writes the
    // settings file anew, and reports with the same name overwrite each other.
    SimulationOptions options(int level, long long spins, uint32_t seed, const std::string& out = "report.txt") {
        SimulationOptions o;
        o.resourceRoot = SLOT_RESOURCES_DIR;
        o.levelIndex = level;
        o.settingsFolder = settingsWithMeterChances();
        o.jackpotFile = std::string(SLOT_RESOURCES_DIR) + "simulation/jackpot.json";
        o.outputFile = dir + out;
        o.spins = spins;
        o.seed = seed;
        return o;
    }

    // The bundled settings with an activation chance for meter exit points at `exitPoint` only
    // (the sample meter's is at 50).
    std::string settingsWithMeterChances(int exitPoint = 50) {
        rapidjson::Document document;
        const std::string text = readFile(std::string(SLOT_RESOURCES_DIR) + "data/GameSettings.json");
        // Changing a parsed document, rather than keeping a second settings file, lets the test
        // settings follow the bundled ones in everything but this one table.
        document.Parse(text.c_str());
        rapidjson::Value chances(rapidjson::kArrayType);
        rapidjson::Value entry(rapidjson::kObjectType);
        // Values added to a RapidJSON document have to use that document's allocator, because it
        // owns the memory they live in.
        entry.AddMember("Value", exitPoint, document.GetAllocator());
        entry.AddMember("Probability", 40, document.GetAllocator());
        chances.PushBack(entry, document.GetAllocator());
        rapidjson::Value& simulation = document["SimulationSettings"];
        // Removed first, because AddMember does not look for an existing name and would leave two
        // members with the same key.
        simulation.RemoveMember("MeterActivationProbabilitiesPerExitPoints");
        simulation.AddMember("MeterActivationProbabilitiesPerExitPoints", chances, document.GetAllocator());
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        // The exit point is part of the folder name, so settings for 50 and for 70 can exist side
        // by side within one test.
        const std::string folder = dir + "settings" + std::to_string(exitPoint) + "/";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "GameSettings.json", std::ios::binary) << buffer.GetString();
        return folder;
    }

    // A resource root whose level 1 is the sample level 1 with its first trigger's transition
    // replaced by `transition` (the JSON text after "TransitionType": ).
    std::string rootWithTransition(const std::string& transition) {
        std::string level = readFile(std::string(SLOT_RESOURCES_DIR) + "levels/level1/LevelConfig.json");
        const std::string original = "\"DirectFreeSpinPopup\"";
        // Replaces the first occurrence only. If the sample level no longer held this text, find
        // would return npos and replace would throw, so the test cannot go on with an unchanged
        // level.
        level.replace(level.find(original), original.size(), transition);
        const std::string root = dir + "root/";
        // The new root holds the level 1 file and nothing else. That is enough because the
        // settings folder and the jackpot file are options of their own and still point elsewhere.
        std::filesystem::create_directories(root + "levels/level1");
        std::ofstream(root + "levels/level1/LevelConfig.json", std::ios::binary) << level;
        return root;
    }

    // Declared before dir, so it is already set up when the constructor asks FileUtils for the
    // writable path.
    engine::testing::Harness harness{{}, SLOT_RESOURCES_DIR};
    std::string dir;
};

TEST_F(SimulationDriverTest, SeededRunsOfTheSampleLevelsPassTheValidator) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        // Both levels write to the same report.txt, so it has to be read inside the loop before
        // the next level replaces it.
        SimulationDriver driver(options(level, 20000, 11u));
        ASSERT_TRUE(driver.prepare()) << driver.getError();
        ASSERT_TRUE(driver.run()) << driver.getError();
        EXPECT_EQ(driver.getTotalSpins(), 20000);
        const std::string report = readFile(dir + "report.txt");
        EXPECT_NE(report.find("Total Spins: 20,000"), std::string::npos);
        EXPECT_NE(report.find("Triggers:"), std::string::npos);
        if (level == 1) {
            // A fair sample machine pays most of what it takes, and never a multiple of it.
            EXPECT_GT(driver.getLastRtpInPercents(), 50.0);
            EXPECT_LT(driver.getLastRtpInPercents(), 150.0);
            EXPECT_NE(report.find("special game mode (FreeSpins):"), std::string::npos);
        } else {
            EXPECT_NE(report.find("special game mode (Bonus):"), std::string::npos);
            EXPECT_NE(report.find("No of Bonus Games played: "), std::string::npos);
        }
    }
    // Backups are off: no progress reached the store.
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->hasKey("player_credits_key"));
}

TEST_F(SimulationDriverTest, ASkippedDebitFailsTheCheckAfterTheReportIsWritten) {
    // 500 spins leave enough paid ones to reach the 100th, where the bet is skipped.
    SkippingDriver driver(options(1, 500, 3u));
    ASSERT_TRUE(driver.prepare()) << driver.getError();
    EXPECT_FALSE(driver.run());
    EXPECT_EQ(driver.getError(), "The final data is not correct");
    // The validator speaks up only after the file is written, so a failed run still leaves its
    // report to look into.
    EXPECT_NE(readFile(dir + "report.txt").find("Return to Player: "), std::string::npos);
}

// Seeded runs of the sample levels write, byte for byte, the reports slotsim wrote for them
// (`slotsim --level <folder> --spins 20000 --seed <S> [--auto-max] --threads 1`, bundled
// settings): the engine may get faster, but never draw, pay or count differently. The files
// change only with the sample levels or the report's layout.
TEST_F(SimulationDriverTest, SeededSampleLevelRunsWriteTheReportsTheyAlwaysWrote) {
    struct PinnedRun {
        int level;
        uint32_t seed;
        bool autoMax;
        const char* report;  // under the fixtures' reports/pinned/
    };
    // Level 2 has every feature, and at the ladder's maximum bet its jackpots pay; level 4 holds
    // the stacked and the 2 x 2 tiles.
    const PinnedRun runs[] = {
        {1, 7u, false, "level1.txt"},
        {2, 7u, false, "level2.txt"},
        {2, 3u, true, "level2_auto_max.txt"},
        {3, 7u, false, "level3.txt"},
        {4, 7u, false, "level4.txt"},
    };
    for (const PinnedRun& run : runs) {
        SCOPED_TRACE(run.report);
        SimulationOptions o = options(run.level, 20000, run.seed, run.report);
        // The pinned reports belong to the unchanged bundled settings, so the folder with the
        // added meter chances is replaced here.
        o.settingsFolder = std::string(SLOT_RESOURCES_DIR) + "data/";
        o.threads = 1;
        if (run.autoMax) o.betChoice = SimulationOptions::BetChoice::AutoMax;
        SimulationDriver driver(o);
        // If prepare() fails, run() is not called, and the error shown is the one from preparing.
        ASSERT_TRUE(driver.prepare() && driver.run()) << driver.getError();
        const std::string pinned = readFile(std::string(SLOT_TEST_FIXTURES_DIR) + "reports/pinned/" + run.report);
        // Without this, a missing fixture and a missing report would both read as empty and
        // compare equal.
        ASSERT_FALSE(pinned.empty());
        EXPECT_EQ(readFile(dir + run.report), pinned);
    }
}

TEST_F(SimulationDriverTest, TheSameSeedWritesTheSameReport) {
    // Builds a new driver for each report, so equal text can only come from the seed and not from
    // state left in a driver.
    auto reportFor = [&](uint32_t seed, const std::string& name) {
        SimulationDriver driver(options(2, 3000, seed, name));
        EXPECT_TRUE(driver.prepare() && driver.run()) << driver.getError();
        return readFile(dir + name);
    };
    const std::string first = reportFor(5u, "a.txt");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(reportFor(5u, "b.txt"), first);
    // Shows that the seed really reaches the draws. A driver that ignored it would pass the
    // equality check above.
    EXPECT_NE(reportFor(6u, "c.txt"), first);
}

TEST_F(SimulationDriverTest, RunsOnSeveralThreadsWriteTheReportOfOneThread) {
    // Level 2 has every feature: free spins, a bonus game, meters, jackpots.
    auto reportOn = [&](int threads, const std::string& name) {
        SimulationOptions o = options(2, 400, 21u, name);
        // Six runs of 400 spins give the 2,400 expected below, whatever the number of threads.
        o.runs = 6;
        o.threads = threads;
        SimulationDriver driver(o);
        EXPECT_TRUE(driver.prepare() && driver.run()) << driver.getError();
        EXPECT_EQ(driver.getTotalSpins(), 2400);
        return readFile(dir + name);
    };
    const std::string one = reportOn(1, "one.txt");
    EXPECT_NE(one.find("No of Simulations: 6"), std::string::npos);
    // Three threads have to share the six runs, while six threads can take one each. Neither the
    // draws of a run nor the order in which results are combined may depend on which thread
    // finishes first.
    EXPECT_EQ(reportOn(3, "three.txt"), one);
    EXPECT_EQ(reportOn(6, "six.txt"), one);
}

TEST_F(SimulationDriverTest, RunsToZeroCoinsRestartTheProgressEveryRun) {
    // The third sample level pays little, so its runs end soon.
    SimulationOptions o = options(3, 0, 9u);
    // A run to zero has no fixed length, so the spin count is cleared. Leaving it at 0 would not
    // mean "no limit": a count of 0 is refused as too small in the input test at the end.
    o.spins.reset();
    o.mode = SimulationOptions::Mode::RunsToZero;
    o.runs = 3;
    // Enough for at least 20 spins at the bet of 100, and few enough for each run to end quickly.
    o.initialCredits = 2000;
    SimulationDriver driver(o);
    ASSERT_TRUE(driver.prepare()) << driver.getError();
    ASSERT_TRUE(driver.run()) << driver.getError();
    const std::string report = readFile(dir + "report.txt");
    size_t runs = 0;
    // Counts the line that opens with the starting balance. Finding it three times with 2,000
    // shows that each run began with fresh credits and not with what the last one left.
    for (size_t at = report.find("Initial Balance: 2,000 Spins to Zero Coins: "); at != std::string::npos;
         at = report.find("Initial Balance: 2,000 Spins to Zero Coins: ", at + 1)) {
        ++runs;
    }
    EXPECT_EQ(runs, 3u);
    EXPECT_NE(report.find("No of Simulations: 3"), std::string::npos);
    EXPECT_NE(report.find("Bet: 100"), std::string::npos);
    // Every run ends when the credits no longer cover the bet.
    std::smatch balance;
    const std::regex credit("Credit-Balance: ([0-9,]+)");
    for (auto it = std::sregex_iterator(report.begin(), report.end(), credit); it != std::sregex_iterator(); ++it) {
        EXPECT_LT(std::stoll((*it)[1].str()), 100) << (*it)[0].str();
    }
}

TEST_F(SimulationDriverTest, AutoBetsFollowTheLadder) {
    for (auto choice : {SimulationOptions::BetChoice::AutoMax, SimulationOptions::BetChoice::AutoMedian}) {
        SimulationOptions o = options(1, 400, 4u);
        o.betChoice = choice;
        SimulationDriver driver(o);
        ASSERT_TRUE(driver.prepare()) << driver.getError();
        ASSERT_TRUE(driver.run()) << driver.getError();
        const std::string report = readFile(dir + "report.txt");
        EXPECT_NE(report.find("Total Bet: "), std::string::npos);
        // The bet follows the ladder and may change during the run, so the report gives the total
        // bet and has no single figure per spin.
        EXPECT_EQ(report.find("Bet Per Spin: "), std::string::npos);
    }
}

TEST_F(SimulationDriverTest, HiddenSelectionsPickOneOfTheirValues) {
    SimulationOptions o = options(1, 20000, 8u);
    o.resourceRoot =
        rootWithTransition(R"("HiddenSelectionPopup", "RewardOptions": {"Param": "FreeSpinCount", "Values": [3, 5]})");
    SimulationDriver driver(o);
    ASSERT_TRUE(driver.prepare()) << driver.getError();
    ASSERT_TRUE(driver.run()) << driver.getError();
    std::smatch won;
    std::smatch played;
    const std::string report = readFile(dir + "report.txt");
    // Takes the average number of spins won per trigger from the report's own text, to be compared
    // with the spins per trigger actually played.
    ASSERT_TRUE(std::regex_search(report, won, std::regex("\t\\(Average\\) Spins Won = ([0-9.]+)")));
    ASSERT_TRUE(std::regex_search(report, played,
                                  std::regex("\\(FreeSpins\\): Triggers = ([0-9,]+) .* Spins per Trigger \\(Avg\\) = ([0-9.]+)")));
    const double average = std::stod(won[1].str());
    // Every trigger picks 3 or 5; spins won again inside the mode add to what its triggers won.
    EXPECT_GT(average, 3.0);
    // Won and played agree but for the spins still left when the run ends.
    EXPECT_GT(std::stoi(played[1].str()), 50);
    // With more than 50 triggers, even five spins left unplayed at the end shift the average by
    // less than 5 / 50 = 0.1.
    EXPECT_NEAR(average, std::stod(played[2].str()), 0.1);
}

// A pick-a-game transition enters the option the settings name, or a random one for -1; the
// sample level's "Default" has no free spins, so choosing it stops the run.
TEST_F(SimulationDriverTest, PickAGameChoicesEnterTheOptionTheSettingsName) {
    // The transition offers two options, so index 0 is "Default", 1 is "FreeSpins" and 2 is out of
    // range. With -1 the choice is random, and over 20,000 spins "Default" comes up sooner or
    // later and stops the run.
    const struct {
        int choice;
        std::string error;  // empty: the run ends and counts free-spin triggers
    } cases[] = {
        {1, ""},
        {-1, "PickAGameMode functionality is CURRENTLY only available for game modes with free spins"},
        {0, "PickAGameMode functionality is CURRENTLY only available for game modes with free spins"},
        {2, "PickAGameModeChoiceIndex 2 is not one of the 2 game mode options of the transition"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        SimulationOptions o = options(1, 20000, 8u);
        o.resourceRoot = rootWithTransition(R"("PickAGameModePopup", "GameModeOptions": ["Default", "FreeSpins"])");
        std::string settings = readFile(o.settingsFolder + "GameSettings.json");
        // The settings were written by RapidJSON's plain Writer, which puts no space after the
        // colon, so this exact text can be searched for.
        const std::string random = "\"PickAGameModeChoiceIndex\":-1";
        // Guards the replace below, which would throw on npos, and gives a readable failure if the
        // bundled value changes.
        ASSERT_NE(settings.find(random), std::string::npos);
        settings.replace(settings.find(random), random.size(),
                         "\"PickAGameModeChoiceIndex\":" + std::to_string(c.choice));
        o.settingsFolder = dir + "pick/";
        std::filesystem::create_directories(o.settingsFolder);
        std::ofstream(o.settingsFolder + "GameSettings.json", std::ios::binary) << settings;
        // Removes the report of the case before, so that a run that wrote nothing cannot pass on
        // old text.
        std::filesystem::remove(dir + "report.txt");

        SimulationDriver driver(o);
        // Even the choices that fail get through prepare(). They come to light during the run,
        // once a trigger reaches the transition.
        ASSERT_TRUE(driver.prepare()) << driver.getError();
        if (c.error.empty()) {
            ASSERT_TRUE(driver.run()) << driver.getError();
            std::smatch triggers;
            const std::string report = readFile(dir + "report.txt");
            ASSERT_TRUE(std::regex_search(report, triggers, std::regex("\\(FreeSpins\\): Triggers = ([0-9,]+)")));
            EXPECT_GT(std::stoi(triggers[1].str()), 50);
        } else {
            EXPECT_FALSE(driver.run());
            EXPECT_EQ(driver.getError(), c.error);
        }
    }
}

TEST_F(SimulationDriverTest, BadInputIsRefusedBeforeAnythingIsWritten) {
    const std::string resources = SLOT_RESOURCES_DIR;
    // Each row spoils one part of otherwise valid options. The two bet rows separate two rules:
    // 105 is no multiple of 10, while 150 is one but does not appear on the ladder.
    const struct {
        const char* name;
        std::function<void(SimulationOptions&)> change;
        std::string error;
    } cases[] = {
        {"no settings", [&](SimulationOptions& o) { o.settingsFolder = dir + "none/"; },
         "settings file not found: " + dir + "none/GameSettings.json"},
        {"no meter chances", [&](SimulationOptions& o) {
             // Level 2 is chosen for its meter, whose exit point is 50. The settings written here
             // have a chance for 70 only, so the lookup for 50 finds nothing.
             o.levelIndex = 2;
             o.settingsFolder = settingsWithMeterChances(70);
         },
         dir + "settings70/GameSettings.json: MeterActivationProbabilitiesPerExitPoints has no chance for exit "
               "point 50"},
        {"no level", [](SimulationOptions& o) { o.levelIndex = 9; },
         "level file not found: " + resources + "levels/level9/LevelConfig.json"},
        {"no jackpot", [&](SimulationOptions& o) { o.jackpotFile = dir + "none.json"; },
         dir + "none.json: Jackpot file not found"},
        {"bad jackpot",
         [&](SimulationOptions& o) {
             // The file is well formed, and its minimum of 10 above the maximum of 5 is refused.
             // The driver puts the path in front of the simulator's own message.
             o.jackpotFile = dir + "jackpot.json";
             std::ofstream(o.jackpotFile) << R"({"min_jackpot_value": 10, "max_jackpot_value": 5})";
         },
         dir + "jackpot.json: Max jackpot value should be greater than min value"},
        {"odd bet", [](SimulationOptions& o) { o.bet = 105; }, "the bet must be a positive multiple of 10"},
        {"bet off the ladder", [](SimulationOptions& o) { o.bet = 150; },
         "the bet 150 is not on the bet ladder of the starting star level"},
        {"zero spins", [](SimulationOptions& o) { o.spins = 0; }, "the number of spins must be at least 1"},
        {"zero runs", [](SimulationOptions& o) { o.runs = 0; }, "the number of runs must be at least 1"},
        {"poor player", [](SimulationOptions& o) { o.initialCredits = 50; },
         "the initial credits do not cover the first bet of 100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh options for each case, so that one change does not carry over into the next.
        SimulationOptions o = options(1, 100, 1u);
        c.change(o);
        SimulationDriver driver(o);
        EXPECT_FALSE(driver.prepare());
        EXPECT_EQ(driver.getError(), c.error);
        // Refusal happens in prepare(), before any output is opened, so not even an empty report
        // may be left behind.
        EXPECT_FALSE(exists(o.outputFile));
    }
}

}  // namespace
