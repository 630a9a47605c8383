/*
 * Exercises the bundle manager on real files: the game's resource folder serves the shipped
 * levels, and the harness's writable folder takes the place of downloads. The fixture loads an app
 * version and a level table, and the table decides which of the two folders a level's paths point
 * to. Tests then either set the player's current level and install its search paths, or select a
 * level, which also loads its definition, assets and bonus data. Results are read back from the
 * shared file utilities, the managers' caches and the recorded crash-report lines.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "../spin/support/BundledSettingsPath.h"
#include "LevelTestSupport.h"
#include "bonusengine/logic/GenericBonusGameParser.h"
#include "core/SingletonRegistry.h"
#include "engine/app/Director.h"
#include "engine/editor/SceneLoader.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Value.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"
#include "engine/textures/SpriteFrameCache.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/bundles/BundleManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/parser/LevelManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "levelassets/LevelAssetsManager.h"
#include "lobby/LevelConfigHandler.h"
#include "minigames/BonusGamesManager.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/config/ConfigurationStorageHandler.h"

namespace {

using engine::Value;
using engine::ValueMap;

// A function, because the harness is a member with an initializer and needs its resource root at
// construction.
engine::testing::HarnessOptions gameResources() {
    engine::testing::HarnessOptions options;
    options.resourceRoot = SLOT_RESOURCES_DIR;
    return options;
}

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

// The game's shipped levels 1 to 3 and 7 (whose files are not there), downloaded levels 8 and 9,
// the app at 1.0.0, and the managers a bundle manager works on. Crash-report lines are recorded.
class BundleManagerTest : public ContractTest {
protected:
    // The members are already built when this body runs, so the harness's file utilities and
    // writable path can be used here.
    BundleManagerTest() {
        platform::JavaPart::install(javaPart);
        // These general folders have to outlast every level change; the search-path test checks
        // that they keep their place behind the level's own folders.
        for (const char* path : {"gfx/CSB/", "gfx/", "sfx/"}) {
            files()->addSearchPath(path);
        }
        const std::string configuration = harness.writablePath() + "Configurations.plist";
        files()->writeValueMap({{"APP_VERSION", Value("1.0.0")}}, configuration);
        ConfigurationStorageHandler::getInstance()->loadConfigurationFile(configuration);
        engine::ValueVector rows;
        for (int level : {1, 2, 3, 7, 8, 9}) {
            rows.push_back(Value(ValueMap{{"level", Value(level)},
                                          {"MinRequiredEngineVersion", Value("1.0.0")},
                                          {"platform", Value("all")},
                                          {"isResourceLocal", Value(level < 8)}}));
        }
        const std::string table = harness.writablePath() + "Levels.plist";
        files()->writeValueMap({{"results", Value(rows)}}, table);
        // An EXPECT, since gtest's fatal assertions return from the function and cannot be used in
        // a constructor.
        EXPECT_TRUE(LevelConfigHandler::parseLevelConfig(table));
    }
    ~BundleManagerTest() override {
        // The singletons go while the harness and the recording Java part are still there; only
        // then is the Java part uninstalled.
        SingletonRegistry::destroyAll();
        platform::JavaPart::install(nullptr);
    }

    // Keeps the closing slash, so file names can be appended directly: level 8 gives
    // ".../ModuleLevelConfig/Level8/".
    std::string downloaded(int level) const {
        return harness.writablePath() + "ModuleLevelConfig/Level" + std::to_string(level) + "/";
    }
    // Writes a file of a downloaded level's folder.
    void writeDownloaded(int level, const std::string& name, const std::string& text) {
        const std::string path = downloaded(level) + name;
        // The name may hold a subfolder. For "BonusGame/OnlyInEight.json" the path is cut after
        // its last slash, so Level8/BonusGame/ is created before the file is written.
        files()->createDirectory(path.substr(0, path.rfind('/') + 1));
        ASSERT_TRUE(files()->writeText(path, text));
    }
    // A downloaded copy of shipped level 1, with the given texts in place of its files.
    void downloadLevel1As(int level, std::string config = "", std::string assets = "") {
        // An empty argument stands for the shipped text. Calling this again for the same level
        // overwrites all four files, which is how a test mends a broken download.
        writeDownloaded(level, "LevelConfig.json",
                        config.empty() ? files()->readText("levels/level1/LevelConfig.json") : config);
        writeDownloaded(level, "LevelAssetsConfig.json",
                        assets.empty() ? files()->readText("levels/level1/LevelAssetsConfig.json") : assets);
        for (const char* scene : {"GridLayer.csb", "GridLayerFreeSpins.csb"}) {
            writeDownloaded(level, scene, files()->readText(std::string("levels/level1/") + scene));
        }
    }
    size_t crashLinesContaining(const std::string& text) const {
        size_t count = 0;
        for (const std::string& line : javaPart->crashLogLines()) {
            // Counts lines, not occurrences, and counts from the start of the test, so a result of
            // 1 also shows that the line was not written again.
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    // The first `count` search paths.
    static std::vector<std::string> front(size_t count) {
        const std::vector<std::string>& paths = files()->getSearchPaths();
        // The count is clamped, so asking for more paths than exist returns them all and does not
        // read past the end.
        return std::vector<std::string>(paths.begin(), paths.begin() + static_cast<long>(std::min(count, paths.size())));
    }

    // The order of these members matters: each manager takes references to ones declared above it,
    // and the harness has to exist before the settings are read. Destruction runs backwards, so
    // the bundle manager goes first.
    std::shared_ptr<platform::RecordingJavaPart> javaPart = std::make_shared<platform::RecordingJavaPart>();
    engine::testing::Harness harness{gameResources()};
    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
    GameSettingsManager settings{std::make_shared<BundledSettingsPath>()};
    LevelManager levels{parser, settings.getProgressionMechanic()};
    LevelAssetsManager assets{settings.getGameplaySettingsData()};
    PlayerProgressManager player{settings, AbstractExperienceManager::create(settings), nullptr, false};
    BonusGamesManager bonusGames{bonusGameParser};
    // "HD" is the resolution folder that ends the gfx paths and appears in the load line of the
    // crash report.
    BundleManager bundles{"HD", levels, assets, player, bonusGames};
};

TEST(BundleTextTest, EndsWith) {
    const struct {
        const char* text;
        const char* suffix;
        // An empty suffix matches any text, even an empty one. A suffix longer than the text, such
        // as "abc" for "bc", has to give false without a negative start position.
        bool result;
    } cases[] = {{"abc", "", true},    {"", "", true},      {"abc", "bc", true},
                 {"abc", "abc", true}, {"bc", "abc", false}, {"abc", "ab", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(ends_with(c.text, c.suffix), c.result) << c.text << " / " << c.suffix;
    }
}

TEST_F(BundleManagerTest, ALevelsFoldersDependOnWhereItsBundleLives) {
    // Level 7 has no files, yet its paths are complete: they follow from the level table and not
    // from what is on the disk.
    EXPECT_EQ(bundles.getLevelPathByIndex(7), "levels/level7/");
    EXPECT_EQ(bundles.getLevelGfxPathByIndex(7), "levels/level7/gfx/HD/");
    EXPECT_EQ(bundles.getLevelSfxPathByIndex(7), "levels/level7/sfx/");
    EXPECT_EQ(bundles.getLevelBonusGamePathByIndex(7), "levels/level7/BonusGame/");
    EXPECT_EQ(bundles.getLevelBonusGameGfxPathByIndex(7), "levels/level7/BonusGame/gfx/HD/");
    EXPECT_EQ(bundles.getLevelBonusGameSfxPathByIndex(7), "levels/level7/BonusGame/sfx/");

    const std::string level8 = downloaded(8);
    // The getCurrent... methods follow this index; no level has to be loaded for them.
    player.currentLevelIndex = 8;
    EXPECT_EQ(bundles.getCurrentLevelPath(), level8);
    EXPECT_EQ(bundles.getCurrentLevelGfxPath(), level8 + "gfx/HD/");
    EXPECT_EQ(bundles.getCurrentLevelSfxPath(), level8 + "sfx/");
    EXPECT_EQ(bundles.getCurrentLevelBonusGamePath(), level8 + "BonusGame/");
    EXPECT_EQ(bundles.getCurrentLevelBonusGameGfxPath(), level8 + "BonusGame/gfx/HD/");
    EXPECT_EQ(bundles.getCurrentLevelBonusGameSfxPath(), level8 + "BonusGame/sfx/");
    // The local variant gives the shipped form even for a downloaded level.
    EXPECT_EQ(bundles.getLocalLevelGfxPathByIndex(8), "levels/level8/gfx/HD/");
    // Unlike the level folders, this path has no closing slash.
    EXPECT_EQ(bundles.getGfxPath(), "gfx/HD");
    EXPECT_EQ(bundles.getLevelButtonImagePath(8), LevelConfigHandler::getLevelButtonImagePath(8));
}

TEST_F(BundleManagerTest, InstallingALevelReplacesEveryFolderOfThePreviousOne) {
    const std::vector<std::string> older = files()->getSearchPaths();
    const std::string root = files()->getResourceRoot();
    player.currentLevelIndex = 7;
    bundles.resetSearchingPaths();
    EXPECT_EQ(files()->getSearchPaths().size(), older.size() + 6);
    // The first path that holds a file wins, so the bonus game's folders hide files of the same
    // name in the level's folders, and those hide the general ones. The relative level paths are
    // stored with the resource root in front.
    EXPECT_EQ(front(7), (std::vector<std::string>{root + "levels/level7/BonusGame/sfx/",
                                                  root + "levels/level7/BonusGame/gfx/HD/",
                                                  root + "levels/level7/BonusGame/", root + "levels/level7/",
                                                  root + "levels/level7/sfx/", root + "levels/level7/gfx/HD/",
                                                  older.front()}));

    // A file only level 8's bonus folder holds is found while 8 is open and never after.
    writeDownloaded(8, "BonusGame/OnlyInEight.json", "{}");
    player.currentLevelIndex = 8;
    bundles.resetSearchingPaths();
    // Still six more than at the start: level 7's folders were taken out before level 8's were put
    // in.
    EXPECT_EQ(files()->getSearchPaths().size(), older.size() + 6);
    EXPECT_EQ(front(1), std::vector<std::string>{downloaded(8) + "BonusGame/sfx/"});
    // Looking the file up here also matters for the check after the next change: a remembered
    // result would still be found there.
    EXPECT_EQ(files()->fullPathFor("OnlyInEight.json"), downloaded(8) + "BonusGame/OnlyInEight.json");
    player.currentLevelIndex = 9;
    bundles.resetSearchingPaths();
    // An empty path means not found.
    EXPECT_EQ(files()->fullPathFor("OnlyInEight.json"), "");
    const std::vector<std::string>& now = files()->getSearchPaths();
    // Behind the six level folders, the earlier paths stand unchanged and in their old order after
    // three installations.
    EXPECT_EQ(std::vector<std::string>(now.begin() + 6, now.end()), older);
}

TEST_F(BundleManagerTest, InstallingALevelDropsSpriteFramesNothingUses) {
    // The frames are in the cache but no sprite holds them, which makes them the unused ones that
    // changing level clears.
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile("CommonResource8.plist"));
    player.currentLevelIndex = 1;
    bundles.resetSearchingPaths();
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("Common_Coin.png"));
}

TEST_F(BundleManagerTest, SelectingALevelLoadsItAndMakesItCurrent) {
    // One call has to fill three separate stores: the level definitions, the level assets and the
    // bonus game data.
    ASSERT_TRUE(bundles.selectLevel(2));
    EXPECT_TRUE(levels.isLevelDataLoaded(2));
    EXPECT_TRUE(assets.isLevelAssetDataLoaded(2));
    EXPECT_TRUE(bonusGames.hasPickAnObjectData());
    EXPECT_EQ(player.currentLevelIndex, 2);
    EXPECT_EQ(crashLinesContaining("Load level name is 'levels/level2/LevelConfig.json' with 'HD' resolution."), 1u);

    ASSERT_TRUE(bundles.selectLevel(1));
    EXPECT_EQ(player.currentLevelIndex, 1);
    // The index is reported before it changes: -1 when level 2 opens as the first level, then 2
    // when level 1 replaces it.
    EXPECT_EQ(javaPart->customKeyValues("Previous_Level_Index"), (std::vector<std::string>{"-1", "2"}));

    // A downloaded copy loads from the writable folder.
    downloadLevel1As(8);
    ASSERT_TRUE(bundles.selectLevel(8));
    EXPECT_TRUE(assets.isLevelAssetDataLoaded(8));
}

TEST_F(BundleManagerTest, ALevelForANewerAppIsRefusedAndTheCurrentLevelStays) {
    ASSERT_TRUE(bundles.selectLevel(1));
    const std::string config = files()->readText("levels/level1/LevelConfig.json");
    // "2.0" has two parts against the app's three, so versions of different length have to compare
    // too.
    for (const char* version : {"1.0.1", "2.0"}) {
        SCOPED_TRACE(version);
        const size_t at = config.find("\"1.0.0\"");
        ASSERT_NE(at, std::string::npos);
        std::string newer = config;
        // Seven characters are the five of 1.0.0 and its two quotes. The search takes the first
        // place in the file where this quoted version stands.
        newer.replace(at, 7, std::string("\"") + version + "\"");
        // The refused definition of the previous round is still loaded, so it is removed to make
        // the manager read the new file.
        levels.removeLevelData(8);
        downloadLevel1As(8, newer);
        EXPECT_FALSE(bundles.selectLevel(8));
        EXPECT_EQ(crashLinesContaining(std::string("LevelConfig version is not compatible, minEngineVersion:") +
                                       version),
                  1u);
        // The refusal comes before the switch: the player stays on level 1 and no assets are
        // loaded for level 8.
        EXPECT_EQ(player.currentLevelIndex, 1);
        EXPECT_TRUE(levels.isLevelDataLoaded(8));  // the definition stays loaded
        EXPECT_FALSE(assets.isLevelAssetDataLoaded(8));
    }
}

TEST_F(BundleManagerTest, ADownloadedLevelWithABrokenAssetsFileIsRefused) {
    const std::string assetsText = files()->readText("levels/level1/LevelAssetsConfig.json");
    // Half of the text leaves the JSON unclosed, while the level's definition beside it is valid,
    // so the refusal can only come from the assets.
    downloadLevel1As(8, "", assetsText.substr(0, assetsText.size() / 2));
    engine::testing::LogCapture log;
    EXPECT_FALSE(bundles.selectLevel(8));
    // The assets' own check says what is wrong; the refusal adds one line.
    size_t refusals = 0;
    // Lines of other tags are passed over; exactly one may come from the bundle manager.
    for (const auto& line : log.lines()) {
        refusals += line.tag == "BundleManager" ? 1 : 0;
    }
    EXPECT_EQ(refusals, 1u);
    // No level was open before, so the index keeps its starting value of -1.
    EXPECT_EQ(player.currentLevelIndex, -1);
    EXPECT_FALSE(assets.isLevelAssetDataLoaded(8));

    // The repaired bundle opens.
    downloadLevel1As(8);
    // Nothing is cleared in between: the failed attempt must not leave a trace that blocks the
    // next one.
    EXPECT_TRUE(bundles.selectLevel(8));
}

TEST_F(BundleManagerTest, AnUpdatedBundleDropsThatLevelsCaches) {
    ASSERT_TRUE(bundles.selectLevel(1));
    ASSERT_TRUE(bundles.selectLevel(3));
    // With false as second argument the caches stay; with true, below, that one level is dropped
    // from both managers and level 3 is left alone.
    LevelConfigHandler::onLevelBundleDownload(1, false);
    EXPECT_TRUE(levels.isLevelDataLoaded(1));
    EXPECT_TRUE(assets.isLevelAssetDataLoaded(1));
    LevelConfigHandler::onLevelBundleDownload(1, true);
    EXPECT_FALSE(levels.isLevelDataLoaded(1));
    EXPECT_FALSE(assets.isLevelAssetDataLoaded(1));
    EXPECT_TRUE(levels.isLevelDataLoaded(3));
    EXPECT_TRUE(assets.isLevelAssetDataLoaded(3));

    // Drops every level that is left, without needing an index.
    bundles.resetLevels();
    EXPECT_FALSE(levels.isLevelDataLoaded(3));
    EXPECT_FALSE(assets.isLevelAssetDataLoaded(3));
}

TEST_F(BundleManagerTest, GridLayersComeFromTheInstalledLevelByPlainName) {
    // Grid layers are made by this function, so it is set before the first one is asked for.
    bundles.setSceneNodeCreator(&engine::SceneLoader::createNode);
    player.currentLevelIndex = 1;
    bundles.resetSearchingPaths();
    EXPECT_NE(bundles.getGridLayer("GridLayerFreeSpins.csb"), nullptr);
    EXPECT_EQ(crashLinesContaining("BundleManager CachedFilePath:"), 0u);
    // The first call finds the file and writes no cache line; the same name asked again is
    // answered from the remembered path and says so once.
    EXPECT_NE(bundles.getGridLayer("GridLayerFreeSpins.csb"), nullptr);
    EXPECT_EQ(crashLinesContaining("BundleManager CachedFilePath:" + files()->getResourceRoot() +
                                   "levels/level1/GridLayerFreeSpins.csb"),
              1u);
    // Names with a folder are refused even where, like "../level1/GridLayer.csb", they would lead
    // to an existing file. A backslash counts as a folder sign too, and an empty name is no file.
    for (const char* name : {"Missing.csb", "../level1/GridLayer.csb", "level1/GridLayer.csb", "a\\GridLayer.csb", ""}) {
        expectViolation([&] { bundles.getGridLayer(name); }, "Could not find csb file for grid csb name");
    }
}

TEST_F(BundleManagerTest, ThePendingLobbyActionRunsOnceForTheFirstSceneThatEnters) {
    int runs = 0;
    // With nothing pending the call does nothing and reports false.
    EXPECT_FALSE(bundles.runPendingLobbyAction());
    bundles.setPendingLobbyAction([&] { ++runs; });
    bundles.setPendingLobbyAction([&] { runs += 10; });  // one slot: the later one replaces it
    EXPECT_TRUE(bundles.hasPendingLobbyAction());
    EXPECT_TRUE(bundles.runPendingLobbyAction());
    EXPECT_FALSE(bundles.runPendingLobbyAction());
    // Ten and not eleven, because the replaced action never ran.
    EXPECT_EQ(runs, 10);
    // An action may leave the next one.
    bundles.setPendingLobbyAction([&] { bundles.setPendingLobbyAction([&] { ++runs; }); });
    bundles.runPendingLobbyAction();
    EXPECT_TRUE(bundles.hasPendingLobbyAction());
    bundles.runPendingLobbyAction();
    EXPECT_EQ(runs, 11);
}

}  // namespace
