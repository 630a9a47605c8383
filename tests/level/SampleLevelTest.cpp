#include "engine/services/FileUtils.h"
#include "level/FreeSpinCountProperty.h"
#include "level/MultiplierProperty.h"
#include "LevelTestSupport.h"

namespace {

using Type = GameModeProperty::Type;

class SampleLevelTest : public LevelParserTest {
protected:
    void SetUp() override {
        LevelParserTest::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(SLOT_RESOURCES_DIR);
    }
    void TearDown() override {
        engine::FileUtils::destroyInstance();
        LevelParserTest::TearDown();
    }
};

// The level is found the way the game finds it: by its name relative to the resource root.
TEST_F(SampleLevelTest, LevelOneParses) {
    const std::string text = engine::FileUtils::getInstance()->readText("levels/level1/LevelConfig.json");
    ASSERT_FALSE(text.empty());
    parser.parseLevelDataFromText(text);
    const LevelData& level = parser.getLevelData();

    EXPECT_EQ(level.minEngineVersion, "1.0.0");
    EXPECT_FLOAT_EQ(level.rewardMultiplier, 1.0f);
    EXPECT_EQ(level.gameModeNames, (std::vector<std::string>{"Default", "FreeSpins"}));
    EXPECT_EQ(*level.rowCountsPerReel.at("Default"), (Row{3, 3, 3, 3, 3}));
    EXPECT_EQ(level.rowCountsPerReel.at("FreeSpins"), level.rowCountsPerReel.at("Default"));
    EXPECT_EQ(level.winlines.at("Default")->size(), 10u);
    EXPECT_EQ(level.winlines.at("FreeSpins"), level.winlines.at("Default"));
    EXPECT_TRUE(parser.isGridRectangularInAllGameModes());

    EXPECT_EQ(level.gameModeNameToGameModeProperties.at("Default").getPropertyTypeNames(), "");
    const GameModePropertyContainer& freeSpins = level.gameModeNameToGameModeProperties.at("FreeSpins");
    auto freeSpinCount = freeSpins.getProperty<FreeSpinCountProperty>(Type::FreeSpinCount);
    EXPECT_EQ(freeSpinCount->getMin(), 8);
    EXPECT_EQ(freeSpinCount->getMax(), 12);
    EXPECT_GE(freeSpinCount->getValue(), 8);
    EXPECT_LE(freeSpinCount->getValue(), 12);
    auto multiplier = freeSpins.getProperty<MultiplierProperty>(Type::Multiplier);
    EXPECT_EQ(multiplier->getValue(), 2);
    EXPECT_FALSE(multiplier->isDefinedRandom());
}

}  // namespace
