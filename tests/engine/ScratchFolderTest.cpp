/*
 * Checks against the real file system that a ScratchFolder makes its own directory, names it with
 * a trailing slash and deletes it with its contents on remove() or at the end of its scope. An
 * empty path() means that there is no folder, which is why paths are checked before they are built
 * upon.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/services/ScratchFolder.h"

namespace fs = std::filesystem;

TEST(ScratchFolderTest, TwoFoldersDifferAndEachGoesWithWhatItHolds) {
    std::string kept;
    {
        engine::ScratchFolder first("scratch-test");
        engine::ScratchFolder second("scratch-test");
        ASSERT_FALSE(first.path().empty());
        EXPECT_NE(first.path(), second.path());
        EXPECT_EQ(first.path().back(), '/');
        EXPECT_TRUE(fs::is_directory(first.path()));
        fs::create_directories(first.path() + "inner");
        std::ofstream(first.path() + "inner/file.txt") << "kept until the folder goes";
        kept = first.path();
        // Copied first, because remove() empties path() and the old name is needed for the check
        // on disk.
        const std::string removed = second.path();
        second.remove();
        EXPECT_TRUE(second.path().empty());
        EXPECT_FALSE(fs::exists(removed));
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(ScratchFolderTest, AFolderUnderAGivenParentSitsDirectlyInItAndLeavesTheParent) {
    engine::ScratchFolder parent("scratch-parent");
    ASSERT_FALSE(parent.path().empty());
    // The parent is given with and without its trailing slash.
    for (const std::string& given : {parent.path(), parent.path().substr(0, parent.path().size() - 1)}) {
        SCOPED_TRACE(given);
        std::string made;
        {
            engine::ScratchFolder staging(".staging", given);
            made = staging.path();
            ASSERT_FALSE(made.empty());
            // The trailing slash costs one parent_path() call: for "p/.staging-x/" the first gives
            // "p/.staging-x" and the second "p".
            EXPECT_EQ(fs::path(made).parent_path().parent_path(), fs::path(parent.path()).parent_path());
            EXPECT_EQ(fs::path(made).parent_path().filename().string().rfind(".staging-", 0), 0u);
            EXPECT_TRUE(fs::is_directory(made));
        }
        EXPECT_FALSE(fs::exists(made));
        EXPECT_TRUE(fs::is_directory(parent.path()));
    }
}

TEST(ScratchFolderTest, AMissingParentGivesNoFolder) {
    engine::ScratchFolder parent("scratch-parent");
    engine::ScratchFolder staging(".staging", parent.path() + "missing");
    EXPECT_TRUE(staging.path().empty());
    EXPECT_FALSE(fs::exists(parent.path() + "missing"));
}
