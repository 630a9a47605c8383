#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/FileUtils.h"
#include "rewards/JackpotSystemHandler.h"
#include "spin/SpinInputData.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "support/GameSceneFixture.h"
#include "support/JackpotFixtures.h"

namespace gamescenetest {

// Level 2 entered and idle (meters, tap tiles, big wins); outcomes can be drawn without turning
// the reels. Level 1's folders leave the search paths first, so level 2's own grid scenes are
// the ones found.
class Level2SceneTest : public GameSceneTest {
protected:
    using Names = std::vector<std::string>;

    void SetUp() override {
        parts.reset();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::vector<std::string> paths;
        for (const std::string& path : files->getSearchPaths()) {
            if (path.find("levels/level1/") == std::string::npos) {
                paths.push_back(path);
            }
        }
        files->setSearchPaths(paths);
        parts = std::make_unique<GameSceneParts>(harness, 2);
        enterScene();
        ASSERT_TRUE(settle());
        parts->javaPart->clear();
    }

    // The level's jackpot from its file, between 100,000 and 900,000 over an hour, 675 seconds
    // (250,000 coins) in; the device online.
    void startJackpotOfLevel2() {
        jackpots.reset();  // one jackpot system at a time
        jackpots = std::make_unique<ScopedJackpots>(std::map<int, std::string>{{2, "sixty_minutes.json"}}, 675);
    }

    std::unique_ptr<ScopedJackpots> jackpots;
};

}  // namespace gamescenetest
