/*
 * Checks which folders a mini-game adds to the file search paths for a level, by building small
 * folder trees on disk and reading the path list back. The fixture points the process-wide file
 * utilities at a scratch root with one known path, so whatever follows that path came from the
 * class under test. The first test adds folders step by step, from the bare module name up to a
 * downloaded folder. The second mixes two games to show that a later call replaces the caller's
 * earlier pair.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MinigamesTestSupport.h"
#include "engine/services/FileUtils.h"
#include "engine/services/ScratchFolder.h"
#include "lobby/LevelConfigHandler.h"
#include "minigames/MiniGameResourceFolder.h"
#include "minigames/cardflip/DuziZeviGameHandler.h"
#include "minigames/pickanobject/BonusGamePickAnObjectHandler.h"

namespace {

// A resource root and a writable folder of their own; the file utilities are restored afterwards.
class ResourceFolderTest : public ::testing::Test {
protected:
    // The old settings must be read before the new ones are set, or TearDown would restore the
    // scratch values and later tests would look in a deleted folder.
    void SetUp() override {
        m_scratch = std::make_unique<engine::ScratchFolder>("minigames-paths");
        m_root = m_scratch->path();
        std::filesystem::create_directories(m_root / "res");
        std::filesystem::create_directories(m_root / "writable");
        m_savedRoot = files()->getResourceRoot();
        m_savedWritable = files()->getWritablePath();
        m_savedPaths = files()->getSearchPaths();
        files()->setResourceRoot((m_root / "res").string());
        files()->setWritablePath((m_root / "writable").string());
        // One path is set so that added() has a first entry to skip. It reads back under the
        // resource root, as res("other/").
        files()->setSearchPaths({"other/"});
    }
    void TearDown() override {
        files()->setSearchPaths(m_savedPaths);
        files()->setResourceRoot(m_savedRoot);
        files()->setWritablePath(m_savedWritable);
        // The folder is let go last, once the file utilities no longer point into it.
        m_scratch.reset();
    }

    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    std::string res(const std::string& relative) const { return (m_root / "res").string() + "/" + relative; }

    // The search paths after the first, which the test set.
    static std::vector<std::string> added() {
        // The list must not be empty, because begin() + 1 would then pass its end.
        const std::vector<std::string>& paths = files()->getSearchPaths();
        return {paths.begin() + 1, paths.end()};
    }

    std::unique_ptr<engine::ScratchFolder> m_scratch;
    std::filesystem::path m_root;
    std::string m_savedRoot;
    std::string m_savedWritable;
    std::vector<std::string> m_savedPaths;
};

TEST_F(ResourceFolderTest, TheDownloadedFolderThenTheShippedOneThenTheBareName) {
    const std::string module = DuziZeviGameHandler::kResourceFolder;
    MiniGameResourceFolder::addSearchPath(2, module, DuziZeviGameHandler::kSceneFile, "HD");
    // No level folder exists yet, so the bare module name is used, with its quality subfolder
    // searched first.
    EXPECT_EQ(added(), (std::vector<std::string>{res(module + "/HD/"), res(module + "/")}));

    // The shipped folder counts only when its scene resolves.
    std::filesystem::create_directories(res("levels/level2/" + module));
    MiniGameResourceFolder::addSearchPath(2, module, DuziZeviGameHandler::kSceneFile, "HD");
    EXPECT_EQ(added(), (std::vector<std::string>{res(module + "/HD/"), res(module + "/")}));
    BonusFolders::write(res("levels/level2/" + module + "/DuziZeviBonusGame.csb"), "{}");
    // With the scene file written, the same call now picks the level's folder. The bare-name pair
    // is gone, so calls replace and do not pile up.
    MiniGameResourceFolder::addSearchPath(2, module, DuziZeviGameHandler::kSceneFile, "HD");
    EXPECT_EQ(added(), (std::vector<std::string>{res("levels/level2/" + module + "/HD/"),
                                                 res("levels/level2/" + module + "/")}));

    // The folder alone is enough here: no scene is written into it, and it still goes before the
    // shipped one, which remains on disk.
    const std::string downloaded = LevelConfigHandler::getLevelPathByIndex(2) + "gfx/HD/" + module;
    std::filesystem::create_directories(downloaded);
    MiniGameResourceFolder::addSearchPath(2, module, DuziZeviGameHandler::kSceneFile, "HD");
    EXPECT_EQ(added(), (std::vector<std::string>{downloaded + "/HD/", downloaded + "/"}));

    MiniGameResourceFolder::removeSearchPath(module);
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{res("other/")}));
}

TEST_F(ResourceFolderTest, EachGameReplacesOnlyItsOwnPaths) {
    MiniGameResourceFolder::addSearchPath(1, DuziZeviGameHandler::kResourceFolder, DuziZeviGameHandler::kSceneFile,
                                          "SD");
    MiniGameResourceFolder::addSearchPath(1, BonusGamePickAnObjectHandler::kResourceFolder,
                                          BonusGamePickAnObjectHandler::kSceneFile, "SD");
    // The first game comes back with another level. Its old pair is taken out and the new one goes
    // to the end, so the other game's pair now stands first.
    MiniGameResourceFolder::addSearchPath(3, DuziZeviGameHandler::kResourceFolder, DuziZeviGameHandler::kSceneFile,
                                          "SD");
    EXPECT_EQ(added(), (std::vector<std::string>{
                           res("ModulePickAnObjectResources/SD/"), res("ModulePickAnObjectResources/"),
                           res("ModuleDuziZeviResources/SD/"), res("ModuleDuziZeviResources/")}));
}

}  // namespace
