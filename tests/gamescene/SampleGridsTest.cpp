/*
 * Reads a sample level's config, sprite sheet and grid scene and checks that the three fit
 * together. A single parameterised test does the work: the parser supplies row counts and tiles,
 * the scene supplies the reel layout, a SlotGridStructure is built from both, and a
 * SpinItemFactory then makes an item for the shapes each tile can take. The order counts: the
 * sheet enters the shared sprite frame cache before the grid is built, because the grid takes its
 * cell size from a tile's frame, and the factory needs the finished grid.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bonusengine/logic/GenericBonusGameParser.h"
#include "engine/editor/SceneLoader.h"
#include "engine/services/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "gamescene/SlotGridStructure.h"
#include "gamescene/SpinItem.h"
#include "gamescene/SpinItemFactory.h"
#include "GridTestSupport.h"
#include "level/properties/EmptySpaceAboveAndBelowProperty.h"
#include "level/parser/LevelParser.h"
#include "level/extraflags/MegaExtraFlag.h"
#include "level/extraflags/MultiplierExtraFlag.h"
#include "levelassets/LevelAssetsData.h"
#include "spin/random/TileGenerator.h"
#include "spin/tiles/MegaTileProperty.h"
#include "spin/tiles/MultiplierTileProperty.h"

namespace {

struct SampleGrid {
    int level;
    // File name inside the level's own folder. Level 2 names one scene for both of its game modes,
    // level 1 a separate scene for each.
    const char* scene;
    // Key into the level's tiles and into its game mode properties. Both are read with at(), so a
    // mode the config lacks throws and fails the test.
    const char* gameMode;
    std::vector<const char*> levelAnimations;  // the level-wide animations the scene holds
};

class SampleGridsTest : public gridtest::GridTest, public ::testing::WithParamInterface<SampleGrid> {
protected:
    // A mode without the property counts as having no empty space, and so does one that holds it
    // with the value false. The presence check comes first, so the value is read from a property
    // that exists.
    static bool hasEmptySpace(const GameModePropertyContainer& properties) {
        return properties.hasProperty(GameModeProperty::Type::EmptySpaceAboveAndBelow) &&
               properties.getProperty<EmptySpaceAboveAndBelowProperty>(GameModeProperty::Type::EmptySpaceAboveAndBelow)
                   ->getValue();
    }

    // Every shape the tile can take on the reels: each height, each multiplier value, the mega block.
    static std::vector<SimulationTile> shapesOf(const SlotTile& tile) {
        std::vector<SimulationTile> shapes;
        const ExtraflagsContainer& flags = tile.extraFlags;
        if (flags.megaExtraFlag) {
            // A mega tile has one shape, its full block, so heights and multiplier values are not
            // looked at once this flag is set.
            SimulationTile mega(&tile, flags.megaExtraFlag->rowCount);
            mega.addProperty(std::make_shared<MegaTileProperty>(flags.megaExtraFlag->reelCount));
            shapes.push_back(mega);
            return shapes;
        }
        for (int height : flags.getHeights()) {
            // The third argument marks the tile as split into one-row sections. With a
            // stacked-single flag and heights 1 and 3, the shapes are 1 unsplit and 3 split;
            // without the flag both stay whole.
            shapes.emplace_back(&tile, height, flags.stackedSingleExtraFlag != nullptr && height > 1);
        }
        if (flags.multiplierExtraFlag) {
            // The probability plays no part here: a rare value needs its frame as much as a common
            // one. Multiplied shapes are one row high and come on top of the plain heights above.
            for (const auto& [value, probability] : flags.multiplierExtraFlag->valueProbabilities) {
                SimulationTile multiplied(&tile, 1);
                multiplied.addProperty(std::make_shared<MultiplierTileProperty>(value, false));
                shapes.push_back(multiplied);
            }
        }
        return shapes;
    }

    // Declared before the parser, which is constructed from it; members are built in this order
    // and destroyed in reverse.
    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
};

TEST_P(SampleGridsTest, TheGridSceneBuildsAStructureAndEveryTileFrameIsInTheLevelSheet) {
    const SampleGrid& sample = GetParam();
    const std::string folder = "levels/level" + std::to_string(sample.level) + "/";
    parser.parseLevelDataFromText(engine::FileUtils::getInstance()->readText(folder + "LevelConfig.json"));
    const LevelData& level = parser.getLevelData();
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile(
        folder + "gfx/HDR/level" + std::to_string(sample.level) + ".plist"));

    engine::Node* scene = engine::SceneLoader::createNode(folder + sample.scene);
    ASSERT_NE(scene, nullptr);
    harness.find("")->addChild(scene);
    auto* layout = dynamic_cast<engine::ui::Layout*>(scene->getChildByName("slotgrid"));
    ASSERT_NE(layout, nullptr);
    EXPECT_NE(scene->getChildByName("BG"), nullptr);

    // Row counts come from the "Default" entry whatever mode is tested, while tiles and properties
    // follow the mode. For FreeSpins the Default rows therefore meet the free spins tiles.
    const std::vector<int>& rows = *level.rowCountsPerReel.at("Default");
    const std::vector<SlotTile>& tiles = level.tiles.at(sample.gameMode);
    const bool emptySpace = hasEmptySpace(level.gameModeNameToGameModeProperties.at(sample.gameMode));
    auto grid = std::make_shared<SlotGridStructure>(layout, &rows, tiles, emptySpace, gameplaySettings());
    EXPECT_EQ(grid->getCellSize(), engine::Size(150, 150));
    EXPECT_FLOAT_EQ(grid->getScale(), 1.0f);
    for (size_t reel = 0; reel < rows.size(); ++reel) {
        // Three rows of 150 fill the 450 points exactly, so these sample reels leave no spare
        // height above or below the tiles.
        EXPECT_EQ(grid->getGridReelRects()[reel].size, engine::Size(150, 450));
        EXPECT_NE(layout->getChildren().at(reel)->getChildByName("reel_bg"), nullptr);
    }
    EXPECT_TRUE(javaPart->crashLogLines().empty());  // the reference frame was found

    engine::Node* animations = scene->getChildByName("LevelAnimationLayer");
    ASSERT_NE(animations, nullptr);
    for (const char* name : sample.levelAnimations) {
        EXPECT_NE(animations->getChildByName(name), nullptr) << name;
    }
    // Besides the level-wide animations the layer holds one container per kind, with one child for
    // each reel. A scene drawn for another reel count fails on the count.
    for (const char* kind : {"Idle", "ReelSpin", "ReelStop", "Win"}) {
        ASSERT_NE(animations->getChildByName(kind), nullptr) << kind;
        EXPECT_EQ(animations->getChildByName(kind)->getChildrenCount(), rows.size()) << kind;
    }

    LevelAssetsData assets;
    // The factory needs a view for the tile id under both keys, the plain and the multiplied one.
    // Blank views do, since this test is about frames and not about animations.
    for (const SlotTile& tile : tiles) {
        assets.tileIdToTileViewPropertiesMap[tile.id].addTileView(TileViewDataKey::Default, SlotTileView(), tile.id);
        assets.tileIdToTileViewPropertiesMap[tile.id].addTileView(TileViewDataKey::Multiplier, SlotTileView(), tile.id);
    }
    TileGenerator generator;
    SpinItemFactory factory(assets, grid, generator);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const SlotTile& tile : tiles) {
        SCOPED_TRACE(tile.name);
        // The ruby and tap tiles would fall back to a shared picture: their own frame must be there.
        EXPECT_TRUE(cache->hasSpriteFrame(std::to_string(tile.id) + "_item.png"));
        for (const SimulationTile& shape : shapesOf(tile)) {
            // Making the item looks up the frame named after the shape, such as the id followed by
            // "_item_3.png" for three rows, so a shape whose picture is absent from the sheet
            // shows up here. Reel 0 stands for all reels, as their cells are equal.
            EXPECT_NE(factory.createSpinItemFromSimulationTile(shape, 0), nullptr);
        }
    }
    for (const char* shared : {"Gem_big.png", "Tap_Tile.png", "ReelBG_Default.png", "ReelBG_FreeSpins.png",
                               "nudge_up_arrow.png", "nudge_down_arrow.png", "nudge_bidirectional_arrow.png"}) {
        EXPECT_TRUE(cache->hasSpriteFrame(shared)) << shared;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SampleGridsTest,
    ::testing::Values(SampleGrid{1, "GridLayer.csb", "Default", {"OpeningLevelAnimation", "BackgroundLoopingAnimation"}},
                      SampleGrid{1, "GridLayerFreeSpins.csb", "FreeSpins",
                                 {"TransitionInAnimation", "TransitionOutAnimation"}},
                      SampleGrid{2, "GridLayer.csb", "Default", {"OpeningLevelAnimation", "BackgroundLoopingAnimation"}},
                      SampleGrid{2, "GridLayer.csb", "FreeSpins", {"OpeningLevelAnimation"}},
                      SampleGrid{3, "GridLayer.csb", "Default", {"OpeningLevelAnimation"}},
                      SampleGrid{4, "GridLayer.csb", "Default",
                                 {"OpeningLevelAnimation", "BackgroundLoopingAnimation"}}),
    [](const ::testing::TestParamInfo<SampleGrid>& info) {
        // Gives names such as Level2FreeSpins. GoogleTest wants them unique and made of letters,
        // digits and underscores, so a second entry with the same level and mode would need
        // something more in its name.
        return "Level" + std::to_string(info.param.level) + info.param.gameMode;
    });

}  // namespace
