#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "rewards/JackpotModel.h"
#include "rewards/JackpotSimulator.h"

namespace {

std::string writeFile(const std::string& name, const std::string& text) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
        ("jackpot_simulator_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

const char* const kGood =
    R"({"min_jackpot_value": 1000, "max_jackpot_value": 61000, "jackpot_timeup_minutes": 60,
        "fake_player_win_probability": 0.5, "eligibility_criteria": {"bet": "max"}})";

TEST(JackpotSimulatorTest, FileRulesAreCheckedInOrder) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"min_jackpot_value": "1"})", "minJackpot should be a number."},
        {R"({"max_jackpot_value": 5})", "minJackpot should be a number."},
        {R"({"min_jackpot_value": 0})", "minJackpot should have positive value."},
        {R"({"min_jackpot_value": 10, "max_jackpot_value": true})", "maxJackpot should be a number."},
        {R"({"min_jackpot_value": 10, "max_jackpot_value": -1})", "maxJackpot should have positive value."},
        {R"({"min_jackpot_value": 10, "max_jackpot_value": 10})", "Max jackpot value should be greater than min value"},
        {R"({"min_jackpot_value": 10, "max_jackpot_value": 20, "jackpot_timeup_minutes": 0})",
         "Jackpot time up should be greater than 0"},
        {R"({"min_jackpot_value": 10, "max_jackpot_value": 20, "jackpot_timeup_minutes": 5,
             "fake_player_win_probability": "x"})",
         "fakePlayerProbability should be a number"},
        {R"({"min_jackpot_value": 10, "max_jackpot_value": 20, "jackpot_timeup_minutes": 5,
             "fake_player_win_probability": 1.5})",
         "Fake player probability should be between 0-1"},
        {R"({"min_jackpot_value": 10, "max_jackpot_value": 20, "jackpot_timeup_minutes": 5,
             "fake_player_win_probability": 1, "eligibility_criteria": {"bet": "min"}})",
         "min_bet should be a number"},
        {"[1, 2]", "Jackpot file is not a JSON object"},
        {"{\"min_jackpot_value\": ", "Jackpot file is not a JSON object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const JackpotSimulator simulator(writeFile("bad.json", c.json));
        EXPECT_FALSE(simulator.isValid());
        EXPECT_EQ(simulator.getError(), c.error);
    }
    EXPECT_EQ(JackpotSimulator(writeFile("none", "")).getError(), "Jackpot file is not a JSON object");
    EXPECT_EQ(JackpotSimulator("/nonexistent/jackpot.json").getError(), "Jackpot file not found");
}

TEST(JackpotSimulatorTest, ReadsTheModelAndTheEligibilityRule) {
    const JackpotSimulator maxBet(writeFile("max.json", kGood));
    ASSERT_TRUE(maxBet.isValid()) << maxBet.getError();
    EXPECT_EQ(maxBet.getMinJackpotValue(), 1000);
    EXPECT_EQ(maxBet.getMaxJackpotValue(), 61000);
    EXPECT_EQ(maxBet.getJackpotModel()->gameId, 0);
    EXPECT_EQ(maxBet.getJackpotModel()->timeUpMinutes, 60);
    EXPECT_EQ(maxBet.getJackpotModel()->eligibility, eJackpotEligibility::MAX_BET);

    const JackpotSimulator minBet(writeFile("min.json",
        R"({"min_jackpot_value": 10, "max_jackpot_value": 20, "jackpot_timeup_minutes": 5,
            "fake_player_win_probability": 0, "eligibility_criteria": {"bet": "min", "min_bet": 250.9}})"));
    ASSERT_TRUE(minBet.isValid()) << minBet.getError();
    EXPECT_EQ(minBet.getJackpotModel()->eligibility, eJackpotEligibility::MIN_BET);
    EXPECT_EQ(minBet.getJackpotModel()->minBet, 250);

    // The default jackpot of the simulation tool.
    const JackpotSimulator shipped(std::string(SLOT_RESOURCES_DIR) + "simulation/jackpot.json");
    EXPECT_TRUE(shipped.isValid()) << shipped.getError();
}

// The chance up to minute n written out term by term, as the live jackpot computes it.
float distribution(float p, int n) {
    float sum = 0.0f;
    for (int k = 0; k < n; ++k) {
        sum = static_cast<float>(static_cast<double>(sum) + std::pow(static_cast<double>(p), k + 2));
    }
    return sum + p;
}

int64_t referenceJackpot(const JackpotModel& model, long draw) {
    const double step = static_cast<double>(static_cast<float>(
        static_cast<double>(model.maxJackpotValue - model.minJackpotValue) / model.timeUpMinutes));
    const float r = static_cast<float>(draw) * static_cast<float>(std::ldexp(1.0, -31));
    double current = static_cast<double>(model.minJackpotValue);
    double previous = current;
    for (int i = 0; i < model.timeUpMinutes; ++i) {
        previous = current;
        current += step;
        if (r <= distribution(model.fakePlayerWinProbability, i)) break;
    }
    return static_cast<int64_t>(previous + (current - previous) * 0.5);
}

TEST(JackpotSimulatorTest, WonAmountsFollowTheSeededDrawsMinuteByMinute) {
    for (const char* probability : {"0.5", "0.9", "0.999"}) {
        SCOPED_TRACE(probability);
        const std::string json = std::string(R"({"min_jackpot_value": 1000, "max_jackpot_value": 61000,
            "jackpot_timeup_minutes": 60, "fake_player_win_probability": )") + probability + "}";
        const JackpotSimulator simulator(writeFile("p.json", json));
        ASSERT_TRUE(simulator.isValid()) << simulator.getError();
        srand48(11);
        std::vector<int64_t> amounts;
        for (int i = 0; i < 200; ++i) amounts.push_back(simulator.simulateJackpot());
        srand48(11);
        for (int i = 0; i < 200; ++i) {
            const int64_t expected = referenceJackpot(*simulator.getJackpotModel(), lrand48());
            ASSERT_EQ(amounts[static_cast<size_t>(i)], expected) << i;
            EXPECT_GE(expected, 1500);
            EXPECT_LE(expected, 60500);
        }
    }
    // Chance 1 wins in the first minute; chance 0 never hits, and the last minute pays.
    const JackpotSimulator sure(writeFile("sure.json",
        R"({"min_jackpot_value": 1000, "max_jackpot_value": 61000, "jackpot_timeup_minutes": 60,
            "fake_player_win_probability": 1})"));
    EXPECT_EQ(sure.simulateJackpot(), 1500);
    const JackpotSimulator never(writeFile("never.json",
        R"({"min_jackpot_value": 1000, "max_jackpot_value": 61000, "jackpot_timeup_minutes": 60,
            "fake_player_win_probability": 0})"));
    srand48(3);
    EXPECT_EQ(never.simulateJackpot(), 60500);
    std::filesystem::remove_all(std::filesystem::temp_directory_path() /
        ("jackpot_simulator_test_" + std::to_string(getpid())));
}

}  // namespace
