/*
 * Checks two things about the jackpot simulator: that a configuration file is refused with the
 * message of the first rule it breaks, and that the won amounts follow exactly from the seed. Each
 * test writes a small JSON file, builds a simulator from its path and asks for validity, model
 * fields or amounts. The exact check recomputes each amount with an independent reference fed by
 * the same random sequence. A second, statistical check looks at where 20,000 cycles end, so an
 * error made alike in simulator and reference would still show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/services/ScratchFolder.h"
#include "rewards/JackpotModel.h"
#include "rewards/JackpotSimulator.h"

namespace {

// Into one folder for the whole run, removed when the tests end.
std::string writeFile(const std::string& name, const std::string& text) {
    // Created on the first call and kept until the program exits, so a returned path stays usable
    // in later tests. A repeated name overwrites the earlier file, which the loops below rely on.
    static const engine::ScratchFolder scratch("jackpot_simulator_test");
    const std::filesystem::path dir = scratch.path();
    const std::string path = (dir / name).string();
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // caller opens the path.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The pot grows by 60,000 over 60 minutes, which is 1,000 a minute.
const char* const kGood =
    R"({"min_jackpot_value": 1000, "max_jackpot_value": 61000, "jackpot_timeup_minutes": 60,
        "fake_player_win_probability": 0.5, "eligibility_criteria": {"bet": "max"}})";

TEST(JackpotSimulatorTest, FileRulesAreCheckedInOrder) {
    // Each object satisfies the rules that come before the one it breaks, so the message proves
    // the order of the checks. The second row has only a maximum and is still refused for its
    // minimum, because that is looked at first.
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
    // An existing but empty file counts as bad JSON, while a path that cannot be opened has its
    // own message.
    EXPECT_EQ(JackpotSimulator(writeFile("none", "")).getError(), "Jackpot file is not a JSON object");
    EXPECT_EQ(JackpotSimulator("/nonexistent/jackpot.json").getError(), "Jackpot file not found");
}

TEST(JackpotSimulatorTest, ReadsTheModelAndTheEligibilityRule) {
    const JackpotSimulator maxBet(writeFile("max.json", kGood));
    ASSERT_TRUE(maxBet.isValid()) << maxBet.getError();
    EXPECT_EQ(maxBet.getMinJackpotValue(), 1000);
    EXPECT_EQ(maxBet.getMaxJackpotValue(), 61000);
    // The file names no game, and the model then carries game id 0.
    EXPECT_EQ(maxBet.getJackpotModel()->gameId, 0);
    EXPECT_EQ(maxBet.getJackpotModel()->timeUpMinutes, 60);
    EXPECT_EQ(maxBet.getJackpotModel()->eligibility, eJackpotEligibility::MAX_BET);

    const JackpotSimulator minBet(writeFile("min.json",
        R"({"min_jackpot_value": 10, "max_jackpot_value": 20, "jackpot_timeup_minutes": 5,
            "fake_player_win_probability": 0, "eligibility_criteria": {"bet": "min", "min_bet": 250.9}})"));
    ASSERT_TRUE(minBet.isValid()) << minBet.getError();
    EXPECT_EQ(minBet.getJackpotModel()->eligibility, eJackpotEligibility::MIN_BET);
    // The 250.9 in the file is cut to 250, not rounded to 251.
    EXPECT_EQ(minBet.getJackpotModel()->minBet, 250);

    // The default jackpot of the simulation tool.
    const JackpotSimulator shipped(std::string(SLOT_RESOURCES_DIR) + "simulation/jackpot.json");
    EXPECT_TRUE(shipped.isValid()) << shipped.getError();
}

// The chance that another player has won by the end of minute n: not all n + 1 minutes missed.
double chanceByMinute(double p, int n) { return 1.0 - std::pow(1.0 - p, n + 1); }

// Recomputes one won amount from a raw draw. Example with 1000 to 61000 over 60 minutes and p =
// 0.5: a draw scaled to 0.6 misses minute 0 (chance 0.5) and hits minute 1 (chance 0.75). By then
// previous is 2000 and current 3000, so the amount is 2500.
int64_t referenceJackpot(const JackpotModel& model, long draw) {
    // The step passes through float on purpose. The amounts are compared for equality after
    // truncation, so the reference has to lose precision in the same place as the simulator.
    const double step = static_cast<double>(static_cast<float>(
        static_cast<double>(model.maxJackpotValue - model.minJackpotValue) / model.timeUpMinutes));
    // Scales a draw of 0 to 2^31 - 1 down to the range 0 to 1. The float rounding can lift the
    // largest draws to exactly 1.
    const float r = static_cast<float>(draw) * static_cast<float>(std::ldexp(1.0, -31));
    double current = static_cast<double>(model.minJackpotValue);
    double previous = current;
    // If no minute hits, the loop runs out with previous and current around the last minute, so
    // that minute pays without a case of its own.
    for (int i = 0; i < model.timeUpMinutes; ++i) {
        previous = current;
        current += step;
        if (r <= chanceByMinute(model.fakePlayerWinProbability, i)) break;
    }
    // Pays the middle of the winning minute, cut to whole credits.
    return static_cast<int64_t>(previous + (current - previous) * 0.5);
}

TEST(JackpotSimulatorTest, WonAmountsFollowTheSeededDrawsMinuteByMinute) {
    for (const char* probability : {"0.01", "0.5", "0.9"}) {
        SCOPED_TRACE(probability);
        const std::string json = std::string(R"({"min_jackpot_value": 1000, "max_jackpot_value": 61000,
            "jackpot_timeup_minutes": 60, "eligibility_criteria": {"bet": "max"}, "fake_player_win_probability": )") +
            probability + "}";
        JackpotSimulator simulator(writeFile("p.json", json));
        ASSERT_TRUE(simulator.isValid()) << simulator.getError();
        simulator.seedDraws(11);
        // All the amounts are collected before srand48 restarts the sequence, so the reference's
        // lrand48 calls cannot fall between the simulator's draws.
        std::vector<int64_t> amounts;
        for (int i = 0; i < 200; ++i) amounts.push_back(simulator.simulateJackpot());
        srand48(11);
        for (int i = 0; i < 200; ++i) {
            // The simulator's own draws are the C library's lrand48 sequence.
            const int64_t expected = referenceJackpot(*simulator.getJackpotModel(), lrand48());
            ASSERT_EQ(amounts[static_cast<size_t>(i)], expected) << i;
            // The bounds are the middles of the first and last minute: 1000 + 500 and 60000 + 500.
            EXPECT_GE(expected, 1500);
            EXPECT_LE(expected, 60500);
        }
    }
    // Chance 1 wins in the first minute; chance 0 never hits, and the last minute pays.
    const JackpotSimulator sure(writeFile("sure.json",
        R"({"min_jackpot_value": 1000, "max_jackpot_value": 61000, "jackpot_timeup_minutes": 60,
            "fake_player_win_probability": 1, "eligibility_criteria": {"bet": "max"}})"));
    // No seed is needed: the chance by minute 0 is already 1 - 0^1 = 1, so whatever is drawn wins
    // there.
    EXPECT_EQ(sure.simulateJackpot(), 1500);
    JackpotSimulator never(writeFile("never.json",
        R"({"min_jackpot_value": 1000, "max_jackpot_value": 61000, "jackpot_timeup_minutes": 60,
            "fake_player_win_probability": 0, "eligibility_criteria": {"bet": "max"}})"));
    // Seeded because the hit test is "less than or equal": a draw of exactly 0 would win the first
    // minute even at chance 0.
    never.seedDraws(3);
    EXPECT_EQ(never.simulateJackpot(), 60500);
}

TEST(JackpotSimulatorTest, WonAmountsSpreadOverTheCycleAsTheMinuteChanceSays) {
    // The shipped jackpot: 1,000,000 to 5,000,000 over 1440 minutes, another player winning in
    // any minute with chance 0.001. A cycle outlives all of its minutes with chance
    // 0.999^1440 = 0.236; half of the cycles are won by minute 692.
    JackpotSimulator shipped(std::string(SLOT_RESOURCES_DIR) + "simulation/jackpot.json");
    ASSERT_TRUE(shipped.isValid()) << shipped.getError();
    shipped.seedDraws(5);
    const int draws = 20000;
    const double step = 4000000.0 / 1440.0;
    // The middle of minute 1439, the last one, which is 4,998,611. Cycles that miss all of their
    // minutes are paid this amount, so counting them measures the chance of outliving the cycle.
    const int64_t lastMinute = static_cast<int64_t>(1000000.0 + 1439.5 * step);
    std::vector<int64_t> amounts;
    int atTheEnd = 0;
    for (int i = 0; i < draws; ++i) {
        const int64_t amount = shipped.simulateJackpot();
        ASSERT_GE(amount, 1000000);
        ASSERT_LE(amount, 5000000);
        atTheEnd += amount >= lastMinute ? 1 : 0;
        amounts.push_back(amount);
    }
    // Five standard errors either side.
    EXPECT_NEAR(static_cast<double>(atTheEnd) / draws, std::pow(0.999, 1440), 0.015);
    // Only the element at the middle index is put in its sorted place, which is all a median
    // needs. The rest stays unordered.
    std::nth_element(amounts.begin(), amounts.begin() + draws / 2, amounts.end());
    // Minute 692 pays its middle, 1,000,000 + 692.5 steps, about 2,923,611. The tolerance is 30
    // minutes of growth, about 83,333 credits.
    EXPECT_NEAR(static_cast<double>(amounts[draws / 2]), 1000000.0 + 692.5 * step, 30 * step);
}

}  // namespace
