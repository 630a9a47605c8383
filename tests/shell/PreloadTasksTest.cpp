#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../lobby/LobbyParts.h"
#include "ShellTestSupport.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "shell/tasks/CallFuncLoadingTask.h"
#include "shell/tasks/PreloadBonusGameAssets.h"
#include "shell/tasks/PreloadGameAssets.h"
#include "shell/tasks/PreloadLevelAssets.h"
#include "shell/tasks/SpineFileName.h"

namespace {

using Names = std::vector<std::string>;

constexpr int kLevel = 7;

std::string readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The game's resources and the managers the shell hands the tasks; level 7 is written by each
// test into the writable folder, its spine files into "spines/" on the search paths.
class PreloadTasksTest : public shelltest::ShellTest {
protected:
    PreloadTasksTest() { engine::FileUtils::getInstance()->addSearchPath(spines()); }
    ~PreloadTasksTest() override {
        engine::SpriteFrameCache::getInstance()->removeAllSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }

    std::string spines() const { return harness.writablePath() + "spines/"; }
    void write(const std::string& path, const std::string& bytes) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->createDirectory(path.substr(0, path.rfind('/') + 1));
        ASSERT_TRUE(files->writeText(path, bytes));
    }
    // A skeleton of the game's own content under another name, with the files asked for.
    void writeSpine(const std::string& name, bool json, bool atlas, bool png, bool goodPng = true) {
        const std::string source = std::string(SLOT_RESOURCES_DIR) + "gfx/animations/Tap_A_Tile_For_Bonus_3x3_Regular_Skeleton";
        if (json) write(spines() + name + ".json", readBytes(source + ".json"));
        if (atlas) {
            // The atlas names its page image: this skeleton's own.
            std::string text = readBytes(source + ".atlas");
            const std::string page = "Tap_A_Tile_For_Bonus_3x3_Regular_Skeleton.png";
            text.replace(text.find(page), page.size(), name + ".png");
            write(spines() + name + ".atlas", text);
        }
        if (png) write(spines() + name + ".png", goodPng ? readBytes(source + ".png") : "not an image");
    }
    // Level 7's presentation: one tile view per spine name, and one reel-stop sound.
    void loadLevel(const Names& spineNames) {
        std::string views;
        int item = 1;
        for (const std::string& name : spineNames) {
            views += (views.empty() ? "" : ", ") + std::string(R"({"ItemKey": )") + std::to_string(item++) +
                     R"(, "Properties": {"Default": {"SpineAnimationFileName": ")" + name + R"("}}})";
        }
        if (views.empty()) {
            views = R"({"ItemKey": 1, "Properties": {"Default": {}}})";
        }
        const std::string path = harness.writablePath() + "LevelAssetsConfig.json";
        write(path, R"({"TileViews": [)" + views + R"(], "Sounds": [{"Default": {"reel_stop": "stop_sfx"}}]})");
        parts.levelAssets.load(path, kLevel);
        parts.player.currentLevelIndex = kLevel;
    }
    void preloadLevel() {
        PreloadLevelAssets task(parts.player, parts.levelAssets, parts.soundEngine, 10);
        task.process();
        EXPECT_TRUE(task.isTaskComplete());
    }
    std::vector<std::string> customKeyValues(const std::string& key) const {
        std::vector<std::string> values;
        for (const auto& message : javaPart->messagesNamed("_setCrashlyticsCustomKey")) {
            const engine::ValueMap& params = message.params.asValueMap();
            if (params.at("key").asString() == key) {
                values.push_back(params.at("value").asString());
            }
        }
        return values;
    }

    lobbytest::LobbyParts parts;
};

// A complete skeleton loads quietly; a missing atlas and an image that is no image are reported
// with the names the crash log expects, and the other names are still preloaded.
TEST_F(PreloadTasksTest, LevelSpineFilesLoadAndBrokenOnesAreReported) {
    writeSpine("spin_ok", true, true, true);
    writeSpine("spin_noatlas", true, false, true);
    writeSpine("spin_badpng", true, true, true, false);
    loadLevel({"spin_noatlas", "spin_badpng", "spin_ok"});
    preloadLevel();
    EXPECT_EQ(javaPart->crashLogLines(), (Names{"SpineFile: spin_noatlas101", "SpineFile: spin_badpng.pngInvalid texture"}));
    EXPECT_NE(engine::TextureCache::getInstance()->getTexture("spin_ok.png"), nullptr);
    // The two complete skeleton descriptions are cached; the one without an atlas is not made.
    EXPECT_EQ(engine::SkeletonDataCache::getInstance()->size(), 2u);
    EXPECT_EQ(customKeyValues(PreloadLevelAssets::kFileNameCustomKey), Names{""});
    EXPECT_EQ(parts.soundEngine.getPreloadedLevelSounds(), Names{"stop_sfx"});
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSheetLoaded(PreloadLevelAssets::kHudSheet));
}

TEST_F(PreloadTasksTest, ALevelWithoutSpineFilesStillPreloadsItsSoundsAndTheHudSheet) {
    loadLevel({});
    preloadLevel();
    EXPECT_TRUE(javaPart->crashLogLines().empty());
    EXPECT_EQ(parts.soundEngine.getPreloadedLevelSounds(), Names{"stop_sfx"});
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSheetLoaded(PreloadLevelAssets::kHudSheet));
}

// Names may come from a downloaded bundle; one that could leave the level's folders is no path.
TEST(SpineFileNameTest, NamesThatCouldLeaveTheLevelsFoldersAreRefused) {
    const struct {
        std::string name;
        bool safe;
    } cases[] = {{"win", true},         {"animations/win", true}, {"", false},
                 {"../win", false},     {"a/../../win", false},   {"/etc/win", false},
                 {"a\\win", false},     {std::string("wi\0n", 4), false}};
    for (const auto& c : cases) {
        EXPECT_EQ(isSafeSpineFileName(c.name), c.safe) << c.name;
    }
}

// The shared game assets: the win-border sheet registers once its texture has loaded, in the next
// frame, as the win-border views load it.
TEST_F(PreloadTasksTest, GameAssetsWarmTheWinBorderSheetAndTheTapTileSkeleton) {
    PreloadGameAssets task(20);
    task.process();
    EXPECT_TRUE(task.isTaskComplete());
    EXPECT_EQ(engine::SkeletonDataCache::getInstance()->size(), 1u);
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->isSheetLoaded("win_border/MagicalLightning.plist"));
    harness.step();
    EXPECT_NE(engine::TextureCache::getInstance()->getTexture(PreloadGameAssets::kWinBorderTexture), nullptr);
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSheetLoaded("win_border/MagicalLightning.plist"));
}

TEST_F(PreloadTasksTest, BonusSheetsLoadOnlyForALevelWithAGenericBonusGame) {
    // The bonus game's sheet "BonusPicksSheet", here a copy of the HUD sheet.
    write(spines() + "BonusPicksSheet.plist", readBytes(std::string(SLOT_RESOURCES_DIR) + "gfx/HUD.plist"));
    parts.player.currentLevelIndex = kLevel;
    PreloadBonusGameAssets withoutBonus(parts.bonusGames, parts.player, 10);
    withoutBonus.process();
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->isSheetLoaded("BonusPicksSheet.plist"));

    const std::string fixtures = std::string(SLOT_TEST_FIXTURES_DIR) + "bonus/";
    parts.bonusGames.loadGenericBonusGameLayer(readBytes(fixtures + "Chest.json"), readBytes(fixtures + "Chest-Assets.json"),
                                               kLevel, {BonusGameSource::BonusGameProperty, "Chest"});
    PreloadBonusGameAssets withBonus(parts.bonusGames, parts.player, 10);
    withBonus.process();
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->isSheetLoaded("BonusPicksSheet.plist"));
    harness.step();
    EXPECT_TRUE(withBonus.isTaskComplete());
}

TEST_F(PreloadTasksTest, ACallTaskRunsItsCallableOnceAndAnEmptyOneIsACallersError) {
    int calls = 0;
    CallFuncLoadingTask task([&calls] { ++calls; }, 5);
    task.process();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(task.getTaskWeight(), 5);
    CallFuncLoadingTask empty({}, 10);
    EXPECT_THROW(empty.process(), std::bad_function_call);
}

}  // namespace
