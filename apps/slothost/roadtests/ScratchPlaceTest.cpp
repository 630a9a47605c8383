/*
 * Checks the choice of parent folder for a run's scratch files from two inputs, the TMPDIR value
 * and a memory folder; an empty answer leaves the choice to the system's temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ScratchPlace.h"
#include "engine/services/ScratchFolder.h"

namespace {

TEST(ScratchPlaceTest, TheMemoryFolderHoldsTheRunUnlessTmpdirNamesAnother) {
    engine::ScratchFolder memory("scratch-place");
    // An empty path would equal the empty answer, and the checks below could no longer tell the
    // two apart.
    ASSERT_FALSE(memory.path().empty());
    EXPECT_EQ(slothost::scratchParent(nullptr, memory.path()), memory.path());
    EXPECT_EQ(slothost::scratchParent("", memory.path()), memory.path());
    // The user's TMPDIR wins: the system's temporary folder follows it.
    EXPECT_EQ(slothost::scratchParent("/var/tmp", memory.path()), "");
}

TEST(ScratchPlaceTest, AMissingMemoryFolderLeavesTheRunToTheSystemFolder) {
    EXPECT_EQ(slothost::scratchParent(nullptr, "/nonexistent/slothost-memory"), "");
    // A file is no folder to make one in.
    engine::ScratchFolder memory("scratch-place");
    ASSERT_FALSE(memory.path().empty());
    // The name is appended without a separator, so path() must end in one.
    const std::string file = memory.path() + "plain";
    std::FILE* plain = std::fopen(file.c_str(), "w");
    ASSERT_NE(plain, nullptr);
    std::fclose(plain);
    EXPECT_EQ(slothost::scratchParent(nullptr, file), "");
}

}  // namespace
