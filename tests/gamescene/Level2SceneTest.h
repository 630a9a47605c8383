#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/FileUtils.h"
#include "rewards/JackpotModel.h"
#include "rewards/JackpotSystemHandler.h"
#include "spin/SpinInputData.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "support/GameSceneFixture.h"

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

    // A jackpot for the level, between 100,000 and 900,000, now at 250,000.
    static void registerJackpotOfLevel2() {
        auto model = std::make_shared<JackpotModel>();
        model->gameId = 2;
        model->minJackpotValue = 100000;
        model->maxJackpotValue = 900000;
        model->timeUpMinutes = 60;
        JackpotSystemHandler::registerJackpot(model, 250000);
    }
};

}  // namespace gamescenetest
