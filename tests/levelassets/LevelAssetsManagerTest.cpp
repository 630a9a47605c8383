/*
 * Tests the manager that loads presentation files, keeps one record per level number and validates
 * files without keeping them. Most cases write a small JSON file into the harness's writable
 * folder, load it under a level number and read the tension sequence name back, as that one string
 * tells which file a record came from. A loaded level stays as it is until it is removed or the
 * manager is cleared, and a failed load stores nothing. The last test runs the bundled sample
 * levels through validation and loading and compares them with their level definitions.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "LevelAssetsParserSupport.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"
#include "levelassets/LevelAssetsManager.h"

namespace {

using Names = std::vector<std::string>;

// Both lists keep the order of the file and would keep duplicates too.
struct LevelDefinition {
    std::vector<std::string> gameModeNames;
    std::vector<int> tileIds;
};

// The game modes and tile ids of a sample level's definition, which its presentation must fit.
LevelDefinition readLevelDefinition(int level) {
    // The definition lies next to the presentation file, in the same level folder of the bundled
    // resources.
    const std::string text = engine::FileUtils::getInstance()->readText(
        std::string(SLOT_RESOURCES_DIR) + "levels/level" + std::to_string(level) + "/LevelConfig.json");
    const rapidjson::Document document = parseJson(text);
    LevelDefinition definition;
    for (const rapidjson::Value& mode : document["GameModes"].GetArray()) {
        // The strings are copied out, since the pointers from GetString end with the local
        // document.
        definition.gameModeNames.push_back(mode["Name"].GetString());
    }
    for (const rapidjson::Value& tile : document["Tiles"].GetArray()) {
        definition.tileIds.push_back(tile["ItemKey"].GetInt());
    }
    return definition;
}

// A template because the maps hold different value types; only their keys are read. A mode of the
// level that has no entry in the map is fine, the reverse is not.
template <typename Map>
void expectKnownGameModes(const Map& byGameMode, const std::vector<std::string>& gameModeNames) {
    for (const auto& entry : byGameMode) {
        EXPECT_NE(std::find(gameModeNames.begin(), gameModeNames.end(), entry.first), gameModeNames.end())
            << entry.first;
    }
}

// The name goes into the JSON text unescaped, so it must not contain quotes or backslashes.
std::string withTension(const std::string& name) { return withTileViews(R"("TensionSequence": ")" + name + R"(")"); }

// GoogleTest builds a new fixture for each test, so no loaded level carries over from one test to
// the next. The harness is declared before the manager and is therefore built first and destroyed
// last.
class LevelAssetsManagerTest : public ::testing::Test {
protected:
    // A presentation file in the writable folder; its full path.
    std::string writeFile(const std::string& name, const std::string& text) {
        // Writing to a name already used replaces the text at the same path, which the reload test
        // depends on.
        const std::string path = harness.writablePath() + name;
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeText(path, text));
        return path;
    }

    // Gives a reference into the looked-up record, so use it before that level is removed. Asking
    // for a level that is not loaded is a violation.
    const std::string& tensionOf(int levelIndex) const {
        return manager.getLevelAssetsData(levelIndex).tensionSequenceName;
    }

    engine::testing::Harness harness;  // throwing contract handler, fresh writable folder
    LevelAssetsManager manager{gameWideSettings()};
};

TEST_F(LevelAssetsManagerTest, ALoadedLevelIsNotReadAgainUntilItIsRemoved) {
    // The tension name marks the source: "first" must survive both later loads, and "second",
    // already on disk by then, shows up only after the removal.
    const std::string path = writeFile("assets.json", withTension("first"));
    manager.load(path, 5);
    ASSERT_TRUE(manager.isLevelAssetDataLoaded(5));

    // Neither the changed file nor another file reaches a loaded level.
    writeFile("assets.json", withTension("second"));
    manager.load(path, 5);
    manager.load(writeFile("other.json", withTension("other")), 5);
    EXPECT_EQ(tensionOf(5), "first");

    manager.removeLevelAssetData(5);
    EXPECT_FALSE(manager.isLevelAssetDataLoaded(5));
    manager.load(path, 5);
    EXPECT_EQ(tensionOf(5), "second");
}

TEST_F(LevelAssetsManagerTest, RemovingAnUnloadedLevelChangesNothingAndClearDropsEveryLevel) {
    manager.load(writeFile("a.json", withTension("a")), 1);
    manager.load(writeFile("b.json", withTension("b")), 2);
    // Level 3 was never loaded; removing it must neither raise a violation nor touch its
    // neighbours.
    manager.removeLevelAssetData(3);
    EXPECT_EQ(tensionOf(1), "a");
    EXPECT_EQ(tensionOf(2), "b");

    manager.clear();
    EXPECT_FALSE(manager.isLevelAssetDataLoaded(1));
    EXPECT_FALSE(manager.isLevelAssetDataLoaded(2));
}

TEST_F(LevelAssetsManagerTest, OnlyLoadedLevelsCanBeLookedUp) {
    // The sign is checked before the lookup: -1 and 0 are both absent here, yet each gets its own
    // message.
    engine::testing::expectViolation([&] { manager.getLevelAssetsData(-1); }, "Level Number can't be negative.");
    engine::testing::expectViolation([&] { manager.getLevelAssetsData(0); },
                                     "Level data for levelIndex doesn't exist in m_levelAssetsDataList container");
}

// A failed load must not leave a record behind: the level loads as soon as its file is mended.
TEST_F(LevelAssetsManagerTest, AFailedLoadLeavesTheLoadedLevelsAsTheyWere) {
    manager.load(writeFile("kept.json", withTension("kept")), 1);
    const std::string path = harness.writablePath() + "level.json";
    struct Case {
        std::string text;  // empty: no file at all
        std::string message;
    };
    // The rows fail at successive stages: no file, text that is not JSON, no tile view, and a
    // section rule broken after a valid tile view, when part of the data may already have been
    // read.
    const std::vector<Case> cases = {
        {"", "Levels JSON file missing."},
        {"{ broken", "Levels JSON file contains error."},
        {R"({"TileViews": []})", "No Tile view defined"},
        {withTileViews(R"("MeterConfigData": {})"), "MeterConfigData should have Default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // All rows share one path, so each starts without a file and a row with no text really
        // finds none.
        engine::FileUtils::getInstance()->removeFile(path);
        if (!c.text.empty()) {
            writeFile("level.json", c.text);
        }
        engine::testing::expectViolation([&] { manager.load(path, 4); }, c.message);
        EXPECT_FALSE(manager.isLevelAssetDataLoaded(4));
        // Level 1 was loaded before the failures and must come through each of them unchanged.
        EXPECT_EQ(tensionOf(1), "kept");
    }
    writeFile("level.json", withTension("mended"));
    manager.load(path, 4);
    EXPECT_EQ(tensionOf(4), "mended");
}

TEST_F(LevelAssetsManagerTest, AFileThatIsNotJsonIsReportedWithTheParsersReason) {
    // Counting from 0, the "[" is at offset 14 and the "}" that cannot follow it is at 15, the
    // position expected in the log.
    const std::string path = writeFile("broken.json", R"({"TileViews": [})");
    // The capture has to exist before the load, as the parser's reason is looked for in the log
    // and not in the violation's message.
    engine::testing::LogCapture log;
    engine::testing::expectViolation([&] { manager.load(path, 2); }, "Levels JSON file contains error.");
    ASSERT_EQ(log.countContaining(path), 1u);
    EXPECT_EQ(log.countContaining("at offset 15"), 1u);
}

// A downloaded file is checked without ever stopping the program: the default handler, which
// would abort, stays untouched.
TEST_F(LevelAssetsManagerTest, ValidationAnswersWithTheBrokenRuleAndStoresNothing) {
    engine::setAssertionHandler({});
    struct Case {
        std::string text;  // empty: no file at all
        std::string reason;
    };
    // An empty reason marks a valid file. The row of 65 opening and 65 closing brackets is
    // well-formed JSON and is refused for its depth alone, with the same message as broken text.
    const std::vector<Case> cases = {
        {withTension("fine"), ""},
        {"", "Levels JSON file missing."},
        {"[1,", "Levels JSON file contains error."},
        {std::string(65, '[') + std::string(65, ']'), "Levels JSON file contains error."},
        {R"({"TileViews": []})", "No Tile view defined"},
        {withTileViews(R"("BigWinData": {"BigWin": 5, "MegaWin": 5, "MegaramaWin": 9})"),
         "Mega win value should be greater than big win value."},
        {withTileViews(R"("Sounds": [{"Default": {"reel_stop": "../stop"}}])"),
         "Sounds: reel_stop \"../stop\" should be a plain file name"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text);
        // Each row has its own file name, so the second row, which writes nothing, finds no file
        // left by another one.
        const std::string path = harness.writablePath() + "download" + std::to_string(i) + ".json";
        if (!c.text.empty()) {
            writeFile("download" + std::to_string(i) + ".json", c.text);
        }
        // Starting from a non-empty text shows that a successful validation clears the reason
        // instead of leaving the caller's old value in place.
        std::string reason = "stale";
        EXPECT_EQ(manager.validate(path, reason), c.reason.empty());
        EXPECT_EQ(reason, c.reason);
    }
    // The handler outlives this block, so the throwing one is put back for the code that runs
    // after it.
    engine::installThrowingAssertionHandler();
    EXPECT_FALSE(manager.isLevelAssetDataLoaded(0));
}

// The bundled sample levels load and pass validation, fit their level definitions (a view for
// every tile, only the level's game modes), and preload exactly these names.
TEST_F(LevelAssetsManagerTest, TheSampleLevelsLoadWithTheirPreloadingLists) {
    struct Case {
        int level;
        Names spineAnimations;
        Names sounds;
        Names tracks;
    };
    // The lists are compared as vectors, so order and repeats count: level 2 names
    // "GrowWild_Expand_Sound" three times. Levels 2 to 4 have no music tracks to preload. Editing
    // a sample level's animations, sounds or tracks means updating its row.
    const std::vector<Case> cases = {
        {1,
         {"SevenWin", "WildWin", "ScatterWin", "ReelTension"},
         {"Seven_Win_Sound", "Wild_Win_Sound", "Scatter_Win_Sound", "FreeSpins_Line_Win", "FreeSpins_PopUp_Sound",
          "Line_Win_1", "Line_Win_2", "Line_Win_3", "Reel_Stop", "Scatter_Trigger_Sound", "Spin_Button_Sound"},
         {"Reel_Spin_1", "Reel_Spin_2", "FreeSpins_Reel_Spin"}},
        {2,
         {"ScatterWin", "MultiWildWin", "MultiWildX2Win", "GrowWildExpand", "WizardSpell", "TransformPuff", "CascadePop",
          "TilePop"},
         {"Scatter_Win_Sound", "MultiWild_Win_Sound", "MultiWild_X2_Sound", "GrowWild_Expand_Sound",
          "GrowWild_Expand_Sound", "Bonus_PopUp_Sound", "GrowWild_Expand_Sound", "Line_Win_1", "Line_Win_2", "Reel_Stop",
          "Scatter_Trigger_Sound", "Wizard_Spell_Sound", "Transform_Puff_Sound", "Spark_Flight_Sound",
          "Wizard_Flight_Sound", "Cascade_Pop_Sound", "Tile_Pop_Sound"},
         {}},
        {3, {"LockStuck"}, {"Lock_Stuck_Sound", "Line_Win_1", "Reel_Nudge", "Reel_Stop"}, {}},
        {4, {"DragonWin"}, {"Dragon_Win_Sound", "Line_Win_1", "Reel_Stop", "Scatter_Trigger_Sound", "Spin_Button_Sound"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const std::string path =
            std::string(SLOT_RESOURCES_DIR) + "levels/level" + std::to_string(c.level) + "/LevelAssetsConfig.json";
        std::string reason;
        // Validation runs first on the same path; its reason is printed if a sample file is
        // refused.
        EXPECT_TRUE(manager.validate(path, reason)) << reason;
        manager.load(path, c.level);
        const LevelAssetsData& data = manager.getLevelAssetsData(c.level);
        EXPECT_EQ(data.preloadingSpineAnimationFileNames, c.spineAnimations);
        EXPECT_EQ(data.preloadingSoundFileNames, c.sounds);
        EXPECT_EQ(data.preloadingTrackFileNames, c.tracks);

        const LevelDefinition definition = readLevelDefinition(c.level);
        // These two raise a violation instead of returning a result. As the grid record has a
        // built-in "Default" scene, each sample level must define a "Default" mode.
        data.gridLayerCsbData.validateGridLayerCsbConfig(definition.gameModeNames);
        data.popAndDropAnimationData.validate(definition.gameModeNames);
        for (int tileId : definition.tileIds) {
            EXPECT_EQ(data.tileIdToTileViewPropertiesMap.count(tileId), 1u) << "tile " << tileId;
        }
        // The loop finds a view for each tile of the level; equal sizes then rule out views for
        // tiles the level does not have, given that its ids are distinct.
        EXPECT_EQ(data.tileIdToTileViewPropertiesMap.size(), definition.tileIds.size());
        expectKnownGameModes(data.gameModeNameToSoundsBank, definition.gameModeNames);
        expectKnownGameModes(data.gameModeNameToGameModeViewData, definition.gameModeNames);
        expectKnownGameModes(data.gameModeNameToMeterConfigData, definition.gameModeNames);
        // A bank takes a sound over only when its file ships, so every name the level gives is one.
        const std::string root = SLOT_RESOURCES_DIR;
        const std::string levelSounds = root + "levels/level" + std::to_string(c.level) + "/sfx/";
        engine::FileUtils* files = engine::FileUtils::getInstance();
        for (const std::string& name : c.sounds) {
            // The file may ship in the shared sfx folder or in the level's own one; either is
            // enough.
            EXPECT_TRUE(files->fileExists(root + "sfx/" + name + ".ogg") || files->fileExists(levelSounds + name + ".ogg"))
                << name;
        }
    }
}

}  // namespace
