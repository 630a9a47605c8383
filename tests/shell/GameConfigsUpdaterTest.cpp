/*
 * Runs the update tasks for pairs of stored and current version, and checks that the cached level
 * table is deleted exactly when the two differ. The level folders beside it must survive. Each
 * case starts with a fresh table and without the store's file, so the file's return shows that the
 * run stored its version and flushed.
 */
#include <optional>
#include <string>

#include "ShellTestSupport.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "shell/GameConfigsUpdater.h"

namespace {

// A start of the app: the cached level table and another downloaded level folder beside it.
class GameConfigsUpdaterTest : public shelltest::ShellTest {
protected:
    // The store has to write a real file here, because the tests tell a flush by whether that file
    // exists.
    GameConfigsUpdaterTest() : ShellTest(shelltest::storeOnDiskOptions()) {}

    engine::FileUtils& files() { return *engine::FileUtils::getInstance(); }
    std::string cachedTable() { return harness.writablePath() + "ModuleLevelConfig/LevelsConfig.plist"; }
    std::string storeFile() { return harness.writablePath() + "KeyValueStore.plist"; }
    // Recreates the table before each case, since an earlier case may have deleted it. It returns
    // void because the ASSERT macros need that.
    void cacheTable() {
        ASSERT_TRUE(files().createDirectory(harness.writablePath() + "ModuleLevelConfig/Level3/"));
        ASSERT_TRUE(files().writeValueMap(engine::ValueMap{{"Levels", engine::Value(3)}}, cachedTable()));
    }
};

TEST_F(GameConfigsUpdaterTest, TheLevelTableIsDiscardedOncePerInstalledVersion) {
    // The versions are compared for being equal, not for being newer: going from 1.1.0 back to
    // 1.0.0 runs, and so does one trailing space. A missing stored version reads as empty, so an
    // empty current version equals it and does not run.
    const struct {
        const char* about;
        std::optional<std::string> stored;  // none: a fresh install
        const char* current;
        bool runs;
    } cases[] = {
        {"fresh install", std::nullopt, "1.0.0", true},
        {"same version", "1.0.0", "1.0.0", false},
        {"back to an older version", "1.1.0", "1.0.0", true},
        {"newer version", "1.0.0", "1.0.1", true},
        {"empty version on a fresh install", std::nullopt, "", false},
        {"differs only in length", "1.0.0", "1.0.0 ", true},
    };
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.about);
        cacheTable();
        if (c.stored) {
            store->setString(GameConfigsUpdater::kLastUpdatedVersionKey, *c.stored);
        } else {
            // The key is removed and not set to an empty text, because the last check tells the
            // two apart.
            store->remove(GameConfigsUpdater::kLastUpdatedVersionKey);
        }
        ASSERT_TRUE(store->flush());
        // The flush leaves nothing pending from the setup, and deleting the file afterwards makes
        // its existence a sign of a write by the run itself.
        files().removeFile(storeFile());

        GameConfigsUpdater(c.current).runConfigsUpdateTasks();
        EXPECT_EQ(files().fileExists(cachedTable()), !c.runs);
        EXPECT_TRUE(files().directoryExists(harness.writablePath() + "ModuleLevelConfig/Level3/"));
        // A run stores its version and flushes at once; otherwise nothing is written.
        EXPECT_EQ(files().fileExists(storeFile()), c.runs);
        // Without a run the old value stays: "1.0.0" for the same version, and an empty text where
        // nothing was stored.
        EXPECT_EQ(GameConfigsUpdater::getLastUpdatedVersionString(), c.runs ? c.current : c.stored.value_or(""));
        EXPECT_EQ(store->hasKey(GameConfigsUpdater::kLastUpdatedVersionKey), c.runs || c.stored.has_value());
    }
}

TEST_F(GameConfigsUpdaterTest, AMissingLevelTableIsNoObstacle) {
    // No table was cached in this test. The version must be stored all the same, or the tasks
    // would run again at each start.
    GameConfigsUpdater("2.0.0").runConfigsUpdateTasks();
    EXPECT_EQ(GameConfigsUpdater::getLastUpdatedVersionString(), "2.0.0");
}

}  // namespace
