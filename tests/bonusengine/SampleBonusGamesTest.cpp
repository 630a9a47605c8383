/*
 * Loads level 4's own configuration and plays its generic bonus games many times over. SetUp
 * parses the level file and hands its bonus-game entries and mode names to the manager; play()
 * then fetches a game's data by name and runs it through the simulator. Outcomes vary between
 * plays, so the tests check bounds on a single play or the set of results seen over many.
 */
#include <set>
#include <string>

#include "BonusPlayTestSupport.h"
#include "bonusengine/simulation/BonusGameSimulator.h"
#include "engine/services/FileUtils.h"
#include "level/parser/LevelParser.h"
#include "minigames/BonusGamesManager.h"

namespace {

constexpr int64_t kBet = 100;

// Sample level 4's generic games load from its bonus-game folder as the game loads them, and play.
class SampleBonusGamesTest : public BonusPlayTest {
protected:
    // The order matters: the base fixture is set up first, and the level is parsed before the
    // games load because their entries come from it.
    void SetUp() override {
        BonusPlayTest::SetUp();
        const std::string folder = std::string(SLOT_RESOURCES_DIR) + "levels/level4/";
        levelParser.parseLevelDataFromText(engine::FileUtils::getInstance()->readText(folder + "LevelConfig.json"));
        const LevelData& level = levelParser.getLevelData();
        games.loadBonusGameLayers({folder, folder + "BonusGame/"}, level.bonusGamesInfo, level.gameModeNames, 4);
    }
    GenericBonusGameOutput play(const std::string& name) {
        return BonusGameSimulator::play(games.getGenericBonusGameData(4, name), kBet, 4, jackpot);
    }

    LevelParser levelParser{parser};
    BonusGamesManager games{parser};
    FixedJackpotSource jackpot{{1}};
};

TEST_F(SampleBonusGamesTest, TheTransitionGameYieldsOneOfItsFreeSpinCounts) {
    std::set<int32_t> counts;
    for (int i = 0; i < 100; ++i) {
        const GenericBonusGameOutput output = play("FreeSpinsPick");
        EXPECT_TRUE(output.getTransitionReward().isValidReward());
        EXPECT_EQ(output.getBonusGameReward().coins, 0);
        counts.insert(output.getTransitionReward().freeSpinCount);
    }
    // Equality works both ways: no other count may turn up, and 100 plays must bring up 8, 10 and
    // 15 at least once.
    EXPECT_EQ(counts, (std::set<int32_t>{8, 10, 15}));
}

TEST_F(SampleBonusGamesTest, ThePickGameSometimesGoesOnToItsWheelAndTheWheelGamePaysEverySpin) {
    std::set<int32_t> rounds;
    for (int i = 0; i < 200; ++i) {
        const GenericBonusGameOutput output = play("PickBonus");
        rounds.insert(output.getRoundsPlayed());
        // Six of its ten boxes pay coins, and at least three picks are opened.
        EXPECT_GE(output.getBonusGameReward().coins, 2 * kBet);
    }
    // Both lengths must occur within the 200 plays: 1 when the game ends after the picks, 2 when
    // it goes on to the wheel.
    EXPECT_EQ(rounds, (std::set<int32_t>{1, 2}));
    for (int i = 0; i < 50; ++i) {
        const GenericBonusGameOutput wheel = play("WheelBonus");
        EXPECT_EQ(wheel.getRoundsPlayed(), 1);
        EXPECT_TRUE(wheel.getBonusGameReward().coins > 0 || wheel.getBonusGameReward().gems > 0);
    }
}

}  // namespace
