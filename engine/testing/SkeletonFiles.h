#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/FileUtils.h"

namespace engine::testing {

// "<base>.json" in the skeleton format with each animation 1 s long, and an empty "<base>.atlas";
// returns base, the name a skeleton is created by (a path without extension).
inline std::string writeSkeletonFiles(const std::string& base, const std::vector<std::string>& animations,
                                      int width, int height) {
    std::string list;
    for (const std::string& animation : animations) {
        list += (list.empty() ? "" : ", ") + ("\"" + animation + "\": {\"duration\": 1.0}");
    }
    FileUtils* files = FileUtils::getInstance();
    EXPECT_TRUE(files->writeText(base + ".json", R"({"format": "skeleton/1", "size": [)" + std::to_string(width) +
                                                     ", " + std::to_string(height) + R"(], "animations": {)" + list +
                                                     "}}"));
    EXPECT_TRUE(files->writeText(base + ".atlas", "\n"));
    return base;
}

}  // namespace engine::testing
