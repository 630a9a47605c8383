/*
 * Parses the sample level from the resource folder and pins down its content, so that a change to
 * the level data or the parser shows up here. The fixture points the file service at the resource
 * root, and each test reads the text, parses it and inspects the resulting level data. One test
 * covers the level-wide settings and mode properties, the other the tiles and their win rules.
 */
#include "engine/services/FileUtils.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/properties/MultiplierProperty.h"
#include "LevelTestSupport.h"
#include "spin/rules/WinRuleByCountPerGrid.h"
#include "spin/rules/WinRuleByCountPerWinline.h"

namespace {

using Type = GameModeProperty::Type;

class SampleLevelTest : public LevelParserTest {
protected:
    void SetUp() override {
        LevelParserTest::SetUp();
        // Set before any test body runs, because the level path is relative to this root.
        engine::FileUtils::getInstance()->setResourceRoot(SLOT_RESOURCES_DIR);
    }
    void TearDown() override {
        // Drops the shared file service so that its resource root does not carry over into later
        // tests.
        engine::FileUtils::destroyInstance();
        LevelParserTest::TearDown();
    }
};

// The level is found the way the game finds it: by its name relative to the resource root.
TEST_F(SampleLevelTest, LevelOneParses) {
    const std::string text = engine::FileUtils::getInstance()->readText("levels/level1/LevelConfig.json");
    // An assertion, since parsing empty text would only hide the real cause, a file that was not
    // found.
    ASSERT_FALSE(text.empty());
    parser.parseLevelDataFromText(text);
    const LevelData& level = parser.getLevelData();

    EXPECT_EQ(level.minEngineVersion, "1.0.0");
    EXPECT_FLOAT_EQ(level.rewardMultiplier, 1.0f);
    EXPECT_EQ(level.gameModeNames, (std::vector<std::string>{"Default", "FreeSpins"}));
    EXPECT_EQ(*level.rowCountsPerReel.at("Default"), (Row{3, 3, 3, 3, 3}));
    // This compares pointers, not rows: both modes must refer to the same object. The win lines
    // below follow the same rule.
    EXPECT_EQ(level.rowCountsPerReel.at("FreeSpins"), level.rowCountsPerReel.at("Default"));
    EXPECT_EQ(level.winlines.at("Default")->size(), 10u);
    EXPECT_EQ(level.winlines.at("FreeSpins"), level.winlines.at("Default"));
    EXPECT_TRUE(parser.isGridRectangularInAllGameModes());

    EXPECT_EQ(level.gameModeNameToGameModeProperties.at("Default").getPropertyTypeNames(), "");
    const GameModePropertyContainer& freeSpins = level.gameModeNameToGameModeProperties.at("FreeSpins");
    auto freeSpinCount = freeSpins.getProperty<FreeSpinCountProperty>(Type::FreeSpinCount);
    EXPECT_EQ(freeSpinCount->getMin(), 8);
    EXPECT_EQ(freeSpinCount->getMax(), 12);
    // The value is drawn from the range 8 to 12, so only its bounds can be checked.
    EXPECT_GE(freeSpinCount->getValue(), 8);
    EXPECT_LE(freeSpinCount->getValue(), 12);
    auto multiplier = freeSpins.getProperty<MultiplierProperty>(Type::Multiplier);
    EXPECT_EQ(multiplier->getValue(), 2);
    EXPECT_FALSE(multiplier->isDefinedRandom());
}

TEST_F(SampleLevelTest, LevelOneTilesPassEveryRule) {
    parser.parseLevelDataFromText(engine::FileUtils::getInstance()->readText("levels/level1/LevelConfig.json"));
    const LevelData& level = parser.getLevelData();
    const std::vector<std::string> names{"Cherry", "Lemon", "Bell", "Bar", "Seven", "Wild", "Scatter"};
    for (const char* mode : {"Default", "FreeSpins"}) {
        SCOPED_TRACE(mode);
        const std::vector<SlotTile>& tiles = level.tiles.at(mode);
        // Must stop the test on a mismatch, because the loop indexes the names by tile position.
        ASSERT_EQ(tiles.size(), names.size());
        for (size_t i = 0; i < tiles.size(); ++i) {
            EXPECT_EQ(tiles[i].name, names[i]);
            // Ids follow the order in the list and start at 1, so Cherry is 1 and Scatter is 7.
            EXPECT_EQ(tiles[i].id, static_cast<int>(i) + 1);
        }
        EXPECT_FALSE(level.isAnyNudgeTileDefinedInLevel.at(mode));
    }
    // The map is keyed by name, so a tile present in both modes counts once: 7 entries, not 14.
    EXPECT_EQ(parser.getTileNameToTileId().size(), names.size());

    // The cast gives null if the tile has another kind of rule, hence the assertion before the pay
    // table is used.
    auto seven = std::dynamic_pointer_cast<WinRuleByCountPerWinline>(tileOf("Default", "Seven").winrule);
    ASSERT_NE(seven, nullptr);
    // The first pay table entry is the one for five symbols.
    EXPECT_EQ(seven->getPayTable().front().count, 5);
    EXPECT_EQ(tileOf("Default", "Seven").highestReward, 304);
    EXPECT_EQ(tileOf("Default", "Seven").isMostHighValueSymbol, std::vector<bool>(5, true));

    // Scatter is counted over the whole grid, while Seven is counted along win lines.
    EXPECT_NE(std::dynamic_pointer_cast<WinRuleByCountPerGrid>(tileOf("Default", "Scatter").winrule), nullptr);
    const SlotTile& wild = tileOf("FreeSpins", "Wild");
    EXPECT_TRUE(wild.extraFlags.isWild);
    // Wild has no win rule of its own, so code that walks the tiles must expect a null rule.
    EXPECT_EQ(wild.winrule, nullptr);
    // The first and last of the five entries are zero, leaving Wild a chance only in the middle
    // three.
    EXPECT_EQ(wild.probabilities, (std::vector<float>{0, 2, 2, 2, 0}));
}

}  // namespace
