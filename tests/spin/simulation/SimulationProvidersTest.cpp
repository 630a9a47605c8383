#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../rigging/PlayerTestSupport.h"
#include "engine/services/FileUtils.h"
#include "rewards/JackpotSimulator.h"
#include "spin/simulation/SimulatorGameSettingsJsonPathProvider.h"
#include "spin/simulation/SimulatorMeterSerialiser.h"
#include "spin/simulation/SimulatorWonJackpotAmountProvider.h"

namespace {

TEST(SimulatorGameSettingsJsonPathProviderTest, BothPathsAreTheFolderFollowedByTheFileName) {
    for (const char* folder : {"sim/settings/", "/abs/", ""}) {
        const SimulatorGameSettingsJsonPathProvider provider(folder);
        const std::string expected = std::string(folder) + "GameSettings.json";
        EXPECT_EQ(provider.getDefaultGameSettingsJsonPath(), expected);
        EXPECT_EQ(provider.getGameSettingsJsonPath(), expected);
    }
    // No separator is inserted: the caller's folder ends in one.
    EXPECT_EQ(SimulatorGameSettingsJsonPathProvider("dir").getGameSettingsJsonPath(), "dirGameSettings.json");
}

TEST(SimulatorMeterSerialiserTest, StatesAreKeptPerGameMode) {
    SimulatorMeterSerialiser serialiser;
    serialiser.setGameModeName("Default");
    // The second argument is the fallback for a meter with no entry in the current mode, so 7
    // comes back here. After a store the same call gives the stored 3. A missing bet reads as 0.
    EXPECT_EQ(serialiser.getState("m", 7), 7);
    EXPECT_EQ(serialiser.getBetWhenExitPointReached("m"), 0);
    serialiser.serialise("m", 3, 500);
    EXPECT_EQ(serialiser.getState("m", 7), 3);
    EXPECT_EQ(serialiser.getBetWhenExitPointReached("m"), 500);
    serialiser.serialise("m", 4, 0);  // replaces the earlier entry
    EXPECT_EQ(serialiser.getState("m", 7), 4);
    EXPECT_EQ(serialiser.getBetWhenExitPointReached("m"), 0);

    serialiser.setGameModeName("A");
    serialiser.serialise("m", 1, 10);
    serialiser.setGameModeName("B");
    // B has no entry for "m" yet, so it must give the fallback 9 and not A's state 1, although the
    // meter name is the same.
    EXPECT_EQ(serialiser.getState("m", 9), 9);
    EXPECT_EQ(serialiser.getBetWhenExitPointReached("m"), 0);
    serialiser.serialise("m", 2, 20);
    serialiser.setGameModeName("A");
    EXPECT_EQ(serialiser.getState("m", 9), 1);
    EXPECT_EQ(serialiser.getBetWhenExitPointReached("m"), 10);
    serialiser.setGameModeName("B");
    EXPECT_EQ(serialiser.getState("m", 9), 2);
    serialiser.setGameModeName("Default");
    EXPECT_EQ(serialiser.getState("m", 9), 4);

    // Both values at once, as a game-mode change reads them: what the two reads give.
    struct Read {
        const char* mode;
        const char* meter;
        int state;
        int64_t bet;
    };
    // The fallback is 9 in each row, so a state of 9 means nothing was stored: B has no meter
    // "other", and C was never written to. The other rows must return the state and bet of the
    // last store in their mode.
    for (const Read& read : {Read{"Default", "m", 4, 0}, Read{"A", "m", 1, 10}, Read{"B", "m", 2, 20},
                             Read{"B", "other", 9, 0}, Read{"C", "m", 9, 0}}) {
        serialiser.setGameModeName(read.mode);
        const IMeterSerialiser::StoredMeter stored = serialiser.getStoredMeter(read.meter, 9);
        EXPECT_EQ(stored.state, read.state) << read.mode << " " << read.meter;
        EXPECT_EQ(stored.bet, read.bet) << read.mode << " " << read.meter;
    }
}

TEST(SimulatorMeterSerialiserTest, ClearingForgetsEveryGameModesStates) {
    SimulatorMeterSerialiser serialiser;
    serialiser.setGameModeName("A");
    serialiser.serialise("m", 1, 10);
    serialiser.setGameModeName("B");
    // B is current when the clear runs, yet A's entry must go as well. The later store under A
    // must in turn stay invisible to B.
    serialiser.clear();
    serialiser.setGameModeName("A");
    EXPECT_EQ(serialiser.getState("m", 9), 9);
    serialiser.serialise("m", 2, 20);
    serialiser.setGameModeName("B");
    EXPECT_EQ(serialiser.getState("m", 9), 9);
    serialiser.setGameModeName("A");
    EXPECT_EQ(serialiser.getState("m", 9), 2);
}

TEST(SimulatorMeterSerialiserTest, UseBeforeAGameModeIsSelectedIsSafe) {
    SimulatorMeterSerialiser serialiser;
    EXPECT_EQ(serialiser.getState("m", 5), 5);
    EXPECT_EQ(serialiser.getBetWhenExitPointReached("m"), 0);
    // A store made before any mode name is set is kept and can be read back. It does not carry
    // over to "Default", which gives the fallback 5 once it is selected.
    serialiser.serialise("m", 6, 60);
    EXPECT_EQ(serialiser.getState("m", 5), 6);
    serialiser.setGameModeName("Default");
    EXPECT_EQ(serialiser.getState("m", 5), 5);
}

// The bundled player's ladder is 100, 5000, 50000.
class SimulatorWonJackpotAmountProviderTest : public PlayerTest {
protected:
    // Writes the settings file and loads a simulator from it. The criteria must be the text of a
    // JSON object, since it is pasted in as a value. Each call overwrites the same file, so the
    // file on disk matches the latest call only.
    std::unique_ptr<JackpotSimulator> jackpot(const std::string& criteria) {
        const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "jackpot.json";
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeText(
            path, R"({"min_jackpot_value": 1000, "max_jackpot_value": 3000, "jackpot_timeup_minutes": 10,
                      "fake_player_win_probability": 0.5, "eligibility_criteria": )" +
                      criteria + "}"));
        auto simulator = std::make_unique<JackpotSimulator>(path);
        EXPECT_TRUE(simulator->isValid()) << simulator->getError();
        return simulator;
    }
};

TEST_F(SimulatorWonJackpotAmountProviderTest, MaximumBetJackpotsNeedTheTopBet) {
    // "any" gives the same answers as "max" here: only index 2, the 50000 bet, is eligible.
    for (const char* criteria : {R"({"bet": "max"})", R"({"bet": "any"})"}) {
        SCOPED_TRACE(criteria);
        const auto simulator = jackpot(criteria);
        const SimulatorWonJackpotAmountProvider provider(*simulator, *player);
        const struct {
            int index;
            bool eligible;
        } cases[] = {{2, true}, {1, false}, {0, false}};
        for (const auto& c : cases) {
            // The provider was built before the bet changes, so it has to read the player's bet at
            // each query and not keep the one it started with.
            player->setPlayerCurrentBetIndex(c.index);
            EXPECT_EQ(provider.isJackpotEligible(), c.eligible) << c.index;
        }
    }
}

TEST_F(SimulatorWonJackpotAmountProviderTest, MinimumBetJackpotsNeedTheBetLimit) {
    // The limit equals the ladder's middle bet, which makes the comparison inclusive: 100 fails,
    // while 5000 and 50000 pass.
    const auto simulator = jackpot(R"({"bet": "min", "min_bet": 5000})");
    const SimulatorWonJackpotAmountProvider provider(*simulator, *player);
    const struct {
        int index;
        bool eligible;
    } cases[] = {{0, false}, {1, true}, {2, true}};
    for (const auto& c : cases) {
        player->setPlayerCurrentBetIndex(c.index);
        EXPECT_EQ(provider.isJackpotEligible(), c.eligible) << c.index;
    }
}

TEST_F(SimulatorWonJackpotAmountProviderTest, EveryWinDrawsANewAmountFromTheSimulator) {
    const auto simulator = jackpot(R"({"bet": "max"})");
    const SimulatorWonJackpotAmountProvider provider(*simulator, *player);
    // Seeding twice with the same value replays the same draws. The lists match only if each
    // provider call takes exactly one draw and the index passed to it, which cycles through 0, 1
    // and 2, has no effect on the amount.
    simulator->seedDraws(3);
    std::vector<int64_t> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(simulator->simulateJackpot());
    simulator->seedDraws(3);
    std::vector<int64_t> drawn;
    for (int i = 0; i < 20; ++i) drawn.push_back(provider.getWonJackpotAmount(i % 3));
    EXPECT_EQ(drawn, expected);
    for (int64_t amount : drawn) {
        EXPECT_GE(amount, 1000);
        EXPECT_LE(amount, 3000);
    }
}

}  // namespace
