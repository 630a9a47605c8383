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
        const std::string removed = second.path();
        second.remove();
        EXPECT_TRUE(second.path().empty());
        EXPECT_FALSE(fs::exists(removed));
    }
    EXPECT_FALSE(fs::exists(kept));
}
