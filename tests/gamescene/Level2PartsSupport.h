#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/FileUtils.h"
#include "support/GameSceneFixture.h"

namespace gamescenetest {

// The parts of level 2 in place of the level 1 parts a scene test starts with. Level 1's folders
// leave the search paths first, so level 2's own grid scenes are the ones found.
inline std::unique_ptr<GameSceneParts> level2Parts(engine::testing::Harness& harness) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths;
    for (const std::string& path : files->getSearchPaths()) {
        if (path.find("levels/level1/") == std::string::npos) {
            paths.push_back(path);
        }
    }
    files->setSearchPaths(paths);
    return std::make_unique<GameSceneParts>(harness, 2);
}

}  // namespace gamescenetest
