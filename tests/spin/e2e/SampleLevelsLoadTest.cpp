/*
 * Loads the sample level files through the real parser and manager and checks what comes out. The
 * parameterised test compares modes and counts for each sample, two tests pin down where the
 * feature tiles sit, and the last one damages a copy of a level and expects the parser's message.
 * Each test has a manager of its own, loads a file under a level index and reads it back by that
 * same index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bonusengine/logic/GenericBonusGameParser.h"
#include "engine/base/Assert.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "level/parser/LevelManager.h"
#include "level/parser/LevelParser.h"
#include "level/extraflags/MegaExtraFlag.h"

namespace {

// The mode names are compared in order; the two counts cover the "Default" mode only. Level 2, for
// example, expects four modes, with 15 tiles and 3 triggers in "Default".
struct SampleLevel {
    const char* path;
    std::vector<std::string> gameModes;
    size_t defaultTiles;
    size_t defaultTriggers;
};

// The TEST_F tests share this fixture but run without a parameter, so only the TEST_P body may
// call GetParam().
class SampleLevelsLoadTest : public ::testing::TestWithParam<SampleLevel> {
protected:
    // Set before every test body, so the relative "levels/..." paths resolve whichever test runs
    // first.
    void SetUp() override { engine::FileUtils::getInstance()->setResourceRoot(SLOT_RESOURCES_DIR); }

    engine::testing::Harness harness;  // throwing contract handler: a broken rule fails the test
    GenericBonusGameParser bonusGameParser;
    // The parser takes the bonus game parser and the manager takes the parser, so these three keep
    // this order.
    LevelParser parser{bonusGameParser};
    LevelManager manager{parser, ProgressionMechanic::Nonlinear};
};

TEST_P(SampleLevelsLoadTest, LoadsCleanlyByItsResourceName) {
    const SampleLevel& sample = GetParam();
    // The index is only the key for reading the level back: every sample is loaded as 1, whatever
    // its file is called.
    manager.load(sample.path, 1);
    const LevelData& level = manager.getLevelData(1);
    EXPECT_EQ(level.gameModeNames, sample.gameModes);
    EXPECT_EQ(level.tiles.at("Default").size(), sample.defaultTiles);
    // at() throws for a missing key, so a level without triggers, such as level 3, still needs an
    // empty "Default" entry.
    EXPECT_EQ(level.triggers.at("Default").size(), sample.defaultTriggers);
}

// The feature level keeps its features where the spin tests expect them.
TEST_F(SampleLevelsLoadTest, FeatureLevelPlacesItsTilesPerGameMode) {
    manager.load("levels/level2/LevelConfig.json", 2);
    const LevelData& level = manager.getLevelData(2);
    auto names = [&](const char* mode) {
        std::vector<std::string> out;
        for (const SlotTile& tile : level.tiles.at(mode)) out.push_back(tile.name);
        return out;
    };
    auto has = [](const std::vector<std::string>& list, const char* name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    const auto freeSpins = names("FreeSpins");
    for (const char* name : {"StickyWild", "GrowWild", "Star"}) EXPECT_TRUE(has(freeSpins, name)) << name;
    for (const char* name : {"Wizard", "Coin"}) EXPECT_FALSE(has(freeSpins, name)) << name;
    // The level spins cascading, and cascades refill by dropping single tiles: no tile of any mode
    // is taller or wider than one cell, and none nudges or re-spins.
    for (const auto& [mode, tiles] : level.tiles) {
        for (const SlotTile& tile : tiles) EXPECT_TRUE(tile.isEligibleForCascading()) << mode << " " << tile.name;
    }
    const auto cascade = names("Cascade");
    for (const char* name : {"Mystery", "Wizard"}) EXPECT_FALSE(has(cascade, name)) << name;
    // Reads the first entry, so the order of the pay table counts: the row for 5 tiles must lead.
    EXPECT_EQ(level.winGroupsPaytables.at("LOW").front().count, 5);
    ASSERT_EQ(level.triggers.at("FreeSpins").size(), 1u);
    // The only trigger of the free spins leads back into the free spins.
    EXPECT_EQ(level.triggers.at("FreeSpins")[0].changeGameModeTo, "FreeSpins");
}

// The regularly spinning bonus level carries the tiles a cascade cannot drop: a stacked tile one
// to three rows high and a mega tile two reels wide, which stays out of the free spins.
TEST_F(SampleLevelsLoadTest, TheBonusLevelHoldsTheStackedAndMegaTiles) {
    manager.load("levels/level4/LevelConfig.json", 4);
    const LevelData& level = manager.getLevelData(4);
    // The pointer refers to a tile inside the loaded level. Null means that the mode exists but
    // lacks the tile, since at() throws for an unknown mode; the check that Dragon is absent from
    // the free spins relies on this.
    auto tileIn = [&](const char* mode, const char* name) -> const SlotTile* {
        for (const SlotTile& tile : level.tiles.at(mode)) {
            if (tile.name == name) return &tile;
        }
        return nullptr;
    };
    for (const char* mode : {"Default", "FreeSpins"}) {
        const SlotTile* totem = tileIn(mode, "Totem");
        ASSERT_NE(totem, nullptr) << mode;
        EXPECT_EQ(totem->extraFlags.getHeights(), (std::vector<int>{1, 2, 3})) << mode;
    }
    const SlotTile* dragon = tileIn("Default", "Dragon");
    ASSERT_NE(dragon, nullptr);
    // Stops the test here, because the next two lines dereference the flag.
    ASSERT_NE(dragon->extraFlags.megaExtraFlag, nullptr);
    EXPECT_EQ(dragon->extraFlags.megaExtraFlag->reelCount, 2);
    EXPECT_EQ(dragon->extraFlags.megaExtraFlag->rowCount, 2);
    EXPECT_EQ(tileIn("FreeSpins", "Dragon"), nullptr);
}

TEST_F(SampleLevelsLoadTest, ABrokenCopyStopsWithTheParserMessage) {
    std::string text = engine::FileUtils::getInstance()->readText("levels/level2/LevelConfig.json");
    // The bonus trigger and the cascade trigger swap priorities: the bonus now comes after free spins.
    auto swap = [&](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    swap("\"Priority\": 1, \"Tile\": \"Gem\"", "\"Priority\": 3, \"Tile\": \"Gem\"");
    // Naming the tile in the pattern keeps this step from hitting the priority 3 that the step
    // before gave to Gem.
    swap("\"Priority\": 3, \"Tile\": \"Scatter\"", "\"Priority\": 1, \"Tile\": \"Scatter\"");
    // The damaged text goes to the harness's writable path, so the sample itself stays unchanged
    // for the other tests.
    const std::string path = harness.writablePath() + "broken.json";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeText(path, text));
    try {
        manager.load(path, 3);
        FAIL() << "the broken level loaded";
    } catch (const engine::ContractViolation& violation) {
        // Looks for the message as a substring, letter for letter, so rewording it in the parser
        // means changing it here too.
        EXPECT_NE(std::string(violation.what()).find("BounsGame priority should be higher than FreeSpin."),
                  std::string::npos)
            << violation.what();
    }
    // A load that stopped must not leave a level behind under its index.
    EXPECT_FALSE(manager.isLevelDataLoaded(3));
}

// The test names come from the position in this list, index 0 giving "level1", so the entries must
// stay in the order of the level numbers.
INSTANTIATE_TEST_SUITE_P(
    Samples, SampleLevelsLoadTest,
    ::testing::Values(SampleLevel{"levels/level1/LevelConfig.json", {"Default", "FreeSpins"}, 7, 1},
                      SampleLevel{"levels/level2/LevelConfig.json", {"Default", "FreeSpins", "Cascade", "Bonus"}, 15, 3},
                      SampleLevel{"levels/level3/LevelConfig.json", {"Default"}, 7, 0},
                      SampleLevel{"levels/level4/LevelConfig.json", {"Default", "FreeSpins", "PickBonus", "WheelBonus"},
                                  11, 3}),
    [](const auto& info) { return std::string("level") + std::to_string(info.index + 1); });

}  // namespace
