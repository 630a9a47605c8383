#include <fstream>
#include <sstream>

#include "level/FreeSpinCountProperty.h"
#include "level/MultiplierProperty.h"
#include "LevelTestSupport.h"

namespace {

using Type = GameModeProperty::Type;

std::string readResource(const std::string& relativePath) {
    std::ifstream file(std::string(SLOT_RESOURCES_DIR) + relativePath, std::ios::binary);
    EXPECT_TRUE(file.good()) << relativePath;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(LevelParserTest, SampleLevelOneParses) {
    parser.parseLevelDataFromText(readResource("levels/level1/LevelConfig.json"));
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
