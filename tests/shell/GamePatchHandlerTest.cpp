/*
 * Runs the one-time data patches against a real store and real folders, then checks which keys
 * moved, which folders went and which marks were left. Each patch has its own key in the store;
 * once that is set, a later run does nothing. A test that runs the same patch for several cases
 * therefore removes the mark first. The old mini-game patch has to run before the daily bonus
 * patch, because it writes the keys that the latter reads.
 */
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "shell/GamePatchHandler.h"

namespace {

// The store written to the writable path, so that a flush can be seen in the file.
class GamePatchHandlerTest : public shelltest::ShellTest {
protected:
    GamePatchHandlerTest() : ShellTest(shelltest::storeOnDiskOptions()) {}

    engine::KeyValueStore& store() { return *engine::KeyValueStore::getInstance(); }
    std::string writable(const std::string& relative) { return harness.writablePath() + relative; }
    // The relative path must end in a slash, since the file name is appended to it directly. The
    // file inside means that removing the folder has to cope with content. A failed ASSERT leaves
    // only this helper, and the calling test goes on with its failure recorded.
    void makeFolder(const std::string& relative) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        ASSERT_TRUE(files->createDirectory(writable(relative)));
        ASSERT_TRUE(files->writeText(writable(relative) + "content.txt", "x"));
    }
    bool folderExists(const std::string& relative) {
        return engine::FileUtils::getInstance()->directoryExists(writable(relative));
    }
    static void setFrameWidth(float width) {
        engine::Director::getInstance()->getView()->setFrameSize(width, 1152);
    }
    // Star keys count from 0, matching the character positions in unlockedLevels. A list shorter
    // than that text leaves the remaining star keys unwritten, which one of the cases below relies
    // on.
    void storeOldProgress(const std::string& unlockedLevels, const std::vector<std::string>& stars) {
        store().setString("nStringCredits", "123456");
        store().setString("nHomeBlueGems", "78");
        store().setString("sUnlockLevels", unlockedLevels);
        for (size_t i = 0; i < stars.size(); ++i) {
            store().setString("nStars_" + std::to_string(i), stars[i]);
        }
    }
};

TEST_F(GamePatchHandlerTest, TheResolutionPatchEmptiesTheDownloadFoldersOnceOnTheScreensWhoseAssetsChanged) {
    const std::vector<std::string> patched = {"ModuleLevelConfig/", "IAPPromo/", "ModuleInstallationDetection/"};
    const struct {
        float width;
        // The widths sit on both sides of each limit: 513 to 640 and 1025 to 1280 need the patch,
        // while 512, 641, 1024 and 1281 do not.
        bool needed;
    } cases[] = {{513, true},   {640, true},   {1025, true},  {1100, true}, {1280, true},
                 {512, false},  {641, false},  {1024, false}, {1281, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // Without this, the first width that needs the patch would leave its mark and the
        // following ones would be skipped.
        store().remove(GamePatchHandler::kResolutionPatchKey);
        for (const std::string& folder : patched) {
            makeFolder(folder);
        }
        makeFolder("ModuleLevelConfigOld/");  // a neighbour with a similar name is not touched
        setFrameWidth(c.width);
        GamePatchHandler::runResolutionChangePatch();
        for (const std::string& folder : patched) {
            EXPECT_EQ(folderExists(folder), !c.needed) << folder;
        }
        EXPECT_TRUE(folderExists("ModuleLevelConfigOld/"));
        // On a width that needs no patch the mark is not written at all, so the patch can still
        // run later if the frame width changes.
        EXPECT_EQ(store().hasKey(GamePatchHandler::kResolutionPatchKey), c.needed);
        EXPECT_EQ(store().getBool(GamePatchHandler::kResolutionPatchKey), c.needed);

        // Once patched, the folders downloaded afterwards stay.
        for (const std::string& folder : patched) {
            makeFolder(folder);
        }
        GamePatchHandler::runResolutionChangePatch();
        for (const std::string& folder : patched) {
            EXPECT_TRUE(folderExists(folder)) << folder;
        }
    }
}

TEST_F(GamePatchHandlerTest, OldMiniGameProgressMovesToThePlayersKeysWithTheStarsOfUnlockedLevelsOnly) {
    // The digits unlock levels 0, 2 and 3, so the sum is 3 + 2 + 1 = 6 and the 9 of level 1 is
    // left out.
    storeOldProgress("1011", {"3", "9", "2", "1"});
    store().setInt("nEnterTime", 1700000000);
    store().setInt("nDailyIndex", 4);
    GamePatchHandler::runAllValidGamePatches();

    EXPECT_EQ(store().getString("player_credits_key"), "123456");
    EXPECT_EQ(store().getString("player_gems_key"), "78");
    EXPECT_EQ(store().getString("player_stars_key"), "6");  // level 1 is locked
    EXPECT_EQ(store().getInt("ConsecutiveDayBonusLoginTimeKey"), 1700000000);
    EXPECT_EQ(store().getInt("ConsecutiveDayBonusDayKey"), 4);
    // The day-bonus patch that follows moves them on.
    EXPECT_EQ(store().getString("BONUS_LAST_CLAIMED_TIME"), "1700000000");
    // The old day 4 is stored as 3, one lower.
    EXPECT_EQ(store().getInt("BONUS_LAST_CLAIMED_REWARD_DAY"), 3);
}

// The sum must be wider than 32 bits: three times 2147483647 is 6442450941. Negative texts count
// too, so the first case gives 3 + 0 + 0 - 2 = 1, and the second gives 7 + 12 + 4 = 23.
TEST_F(GamePatchHandlerTest, StarTextsAreReadAsLeadingIntegersThatFitAndSummedWithoutOverflow) {
    const struct {
        const char* unlocked;
        std::vector<std::string> stars;
        const char* sum;
    } cases[] = {
        {"1111", {"3", "99999999999", "abc", "-2"}, "1"},       // too large and not a number count 0
        {"111", {" 7", "12abc", "+4"}, "23"},                   // as atoi reads them
        {"111", {"2147483647", "2147483647", "2147483647"}, "6442450941"},
        {"", {}, "0"},
        {"0000", {"5", "5", "5", "5"}, "0"},
        {"11", {"1"}, "1"},                                     // a missing star key counts 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unlocked);
        store().remove(GamePatchHandler::kOldMiniGamePatchKey);
        // Stars left by an earlier case would be added in. The last case writes only star 0, so a
        // remaining "5" at star 1 would turn its sum from 1 into 6.
        for (int i = 0; i < 4; ++i) {
            store().remove("nStars_" + std::to_string(i));
        }
        storeOldProgress(c.unlocked, c.stars);
        GamePatchHandler::runOldMiniGamePatch();
        EXPECT_EQ(store().getString("player_stars_key"), c.sum);
    }
}

TEST_F(GamePatchHandlerTest, DamagedOldIntegersReadAsTheirDefaults) {
    storeOldProgress("1", {"1"});
    store().setString("nEnterTime", "soon");
    store().setString("nDailyIndex", "5x");
    GamePatchHandler::runOldMiniGamePatch();
    // The fallback -7 differs from the expected 0, which proves that the patch stored a 0 and did
    // not just leave the key out. Unlike a star text, "5x" is not read as 5 here.
    EXPECT_EQ(store().getInt("ConsecutiveDayBonusLoginTimeKey", -7), 0);
    EXPECT_EQ(store().getInt("ConsecutiveDayBonusDayKey", -7), 0);
}

TEST_F(GamePatchHandlerTest, AFreshInstallOnlyMarksThePatchesAndEachRunsOnceAcrossLaunches) {
    // This width is outside the ranges of the resolution patch. The removal of
    // ModuleInstallationDetection below must therefore come from another patch, and the resolution
    // mark must stay absent.
    setFrameWidth(2048);
    makeFolder("ModuleConsecutiveDayBonus/");
    makeFolder("ModuleInstallationDetection/");
    GamePatchHandler::runAllValidGamePatches();

    EXPECT_FALSE(store().hasKey("player_credits_key"));
    EXPECT_FALSE(store().hasKey("player_stars_key"));
    EXPECT_EQ(store().getString("BONUS_LAST_CLAIMED_TIME"), "0");
    EXPECT_EQ(store().getInt("BONUS_LAST_CLAIMED_REWARD_DAY"), -1);
    EXPECT_FALSE(folderExists("ModuleConsecutiveDayBonus/"));
    EXPECT_FALSE(folderExists("ModuleInstallationDetection/"));
    for (const char* key : {GamePatchHandler::kOldMiniGamePatchKey, GamePatchHandler::kDailyBonusPatchKey,
                            GamePatchHandler::kMoreGamesRemovePatchKey}) {
        EXPECT_TRUE(store().getBool(key)) << key;
    }
    EXPECT_FALSE(store().hasKey(GamePatchHandler::kResolutionPatchKey));
    // Flushed before the call returns: the file on disk has the keys already.
    const std::string file = engine::FileUtils::getInstance()->readText(writable("KeyValueStore.plist"));
    EXPECT_NE(file.find(GamePatchHandler::kDailyBonusPatchKey), std::string::npos);

    // The next launch acts on nothing.
    storeOldProgress("1", {"5"});
    store().setInt("ConsecutiveDayBonusDayKey", 9);
    makeFolder("ModuleConsecutiveDayBonus/");
    makeFolder("ModuleInstallationDetection/");
    // The marks of the first run block everything planted since. Were the daily bonus patch to run
    // again, day 9 would be stored as 8 in place of the -1 that is expected to remain.
    GamePatchHandler::runAllValidGamePatches();
    EXPECT_FALSE(store().hasKey("player_credits_key"));
    EXPECT_EQ(store().getInt("BONUS_LAST_CLAIMED_REWARD_DAY"), -1);
    EXPECT_TRUE(folderExists("ModuleConsecutiveDayBonus/"));
    EXPECT_TRUE(folderExists("ModuleInstallationDetection/"));
}

}  // namespace
