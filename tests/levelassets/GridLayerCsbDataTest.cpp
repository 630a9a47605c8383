/*
 * Checks the record that maps a game mode's name to its grid scene file. Data goes in through the
 * built-in "Default" entry and through addData, comes out as a sorted map, and is then checked
 * against the mode names of a level. The map is compared whole, so a stray entry fails a test as
 * surely as a missing one.
 */
#include <map>
#include <string>

#include "LevelAssetsTestSupport.h"
#include "levelassets/GridLayerCsbData.h"
#include "levelassets/LevelAssetsData.h"

namespace {

using SceneMap = std::map<std::string, std::string>;

TEST_F(ContractTest, EveryGridRecordStartsWithTheDefaultScene) {
    EXPECT_EQ(GridLayerCsbData().getGameModeNameToGridLayerCsb(), (SceneMap{{"Default", "GridLayer.csb"}}));
    // The level record too, whether or not its file names a grid scene.
    EXPECT_EQ(LevelAssetsData().gridLayerCsbData.getGameModeNameToGridLayerCsb(),
              (SceneMap{{"Default", "GridLayer.csb"}}));
}

TEST_F(ContractTest, AddedScenesOverwriteTheEntryOfTheirMode) {
    GridLayerCsbData data;
    data.addData("FreeSpins", "GridLayerFreeSpins.csb");
    data.addData("Default", "GridLayerMain.csb");
    data.addData("FreeSpins", "GridLayerBonus.csb");
    EXPECT_EQ(data.getGameModeNameToGridLayerCsb(),
              (SceneMap{{"Default", "GridLayerMain.csb"}, {"FreeSpins", "GridLayerBonus.csb"}}));

    // A refused add must leave the map as it was; the last check reads back the scene stored
    // before both refusals.
    expectViolation([&] { data.addData("", "GridLayer.csb"); }, "!gameModeName.empty()");
    expectViolation([&] { data.addData("FreeSpins", ""); }, "!gridLayerCsb.empty()");
    EXPECT_EQ(data.getGameModeNameToGridLayerCsb().at("FreeSpins"), "GridLayerBonus.csb");
}

TEST_F(ContractTest, ValidationAcceptsOnlyTheLevelsGameModes) {
    GridLayerCsbData data;
    data.addData("FreeSpins", "GridLayerFreeSpins.csb");
    // The check runs one way: "Bonus" has no scene here and passes, while a scene for a mode that
    // the level lacks is refused.
    data.validateGridLayerCsbConfig({"Default", "Bonus", "FreeSpins"});

    expectViolation([&] { data.validateGridLayerCsbConfig({"Default"}); }, "Invalid GameModeName in GridLayerData");
    // The built-in entry needs a "Default" mode in the level.
    expectViolation([&] { GridLayerCsbData().validateGridLayerCsbConfig({"FreeSpins"}); },
                    "Invalid GameModeName in GridLayerData");
}

}  // namespace
