#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/FileUtils.h"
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

    // Draws outcomes as a spin start does until `wanted` holds; false after many.
    bool drawOutcomeUntil(const std::function<bool()>& wanted, int maxSpins = 5000) {
        for (int spin = 0; spin < maxSpins; ++spin) {
            parts->outcomes.spinIsStarting(GameSceneParts::kBet);
            parts->spinner.spin(SpinInputData(RigType::NONE, 1.0f, GameSceneParts::kBet));
            parts->spinner.getSpinnerStateContainer().useNextStoredState();
            if (wanted()) {
                return true;
            }
        }
        return false;
    }
    // Builds a sequence on the idle queue and returns its names; the queue is emptied again.
    Names built(const std::function<void()>& append) {
        append();
        Names names = queuedNames();
        scene->getCommandQueue().clear();
        return names;
    }
};

}  // namespace gamescenetest
