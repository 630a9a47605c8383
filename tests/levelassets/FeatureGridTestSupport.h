#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commonui/SoundsHandler.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridProvider.h"
#include "gamescene/GridStatus.h"
#include "gamescene/SpinItem.h"
#include "level/modes/GameMode.h"
#include "levelassets/LevelAssetsData.h"
#include "spin/SpinInputData.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/outcome/GameOutcomeStorage.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/transitions/TriggerTransition.h"
#include "spin/wins/WinManager.h"
#include "support/GameSceneFixture.h"
#include "support/PlainFrames.h"
#include "support/PlayedSounds.h"

namespace featuregrid {

// Sample level 2 (cascading, five reels of three rows, cells of 150) on screen as the game shows
// it, built by the game scene's builder (GameSceneParts): its definition and presentation files,
// its grid scene "GridLayer.csb" from the level's folder built by a real grid provider in
// "Default" (every mode without a scene keeps it), its sprite sheet, skeletons and sounds. The
// random sources start from the seed 20240611; the reels show an outcome once a test spins them.
// Frames are 1/60 s on the manual clock.
class FeatureGridTest : public ::testing::Test {
protected:
    static constexpr int kLevel = 2;

    // `editLevel`, when given, changes the level's text before it is read.
    explicit FeatureGridTest(const std::function<void(std::string&)>& editLevel = nullptr)
        : parts(std::make_unique<gamescenetest::GameSceneParts>(
              harness, gamescenetest::GameSceneSetup{.levelIndex = kLevel, .seed = 20240611u, .editLevel = editLevel})) {
        harness.runScene();
        harness.find("")->addChild(provider->getGridLayerCsb());
        harness.find("")->addChild(provider->getGridLayer());
    }

    const LevelAssetsData& levelData() const { return parts->levelAssets.getLevelAssetsData(kLevel); }
    SpinnerStateContainer& states() { return spinner->getSpinnerStateContainer(); }
    const WinManager& wins() { return states().getWinManager(); }

    // The game mode becomes active as after a direct transition into it.
    void enter(const std::string& gameMode) {
        TriggerTransition transition;
        transition.priority = 1;
        transition.tileId = 1;
        transition.gameMode = modes.createGameModeWithDefaultGameModeProperties(gameMode);
        transition.transitionType = TransitionType::Direct;
        modes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().insert(transition);
        modes.processNextTriggerTransition(false);
        ASSERT_EQ(modes.getActiveTransitionGameMode()->getName(), gameMode);
    }

    // One spin up to the reels stopping on its first state.
    void playSpin() {
        spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100));
        states().useNextStoredState();
    }
    bool spinUntil(const std::function<bool()>& wanted, int maxSpins = 5000) {
        for (int i = 0; i < maxSpins; ++i) {
            playSpin();
            if (wanted()) return true;
        }
        return false;
    }

    // The reels spin and stop on the current state, as after the player's spin.
    void showGrid() {
        gridLayer()->startSpin();
        harness.step();
        for (int frame = 0; frame < 1200 && gridLayer()->getGridStatus() != GridStatus::Stopped; ++frame) {
            harness.step();
        }
        ASSERT_EQ(gridLayer()->getGridStatus(), GridStatus::Stopped);
    }
    GridLayer* gridLayer() const { return provider->getGridLayer(); }

    // The sound files opened for playing, without folder and extension, in order.
    std::vector<std::string> played() {
        return test_support::playedSounds(harness.audio());
    }
    // How often each sound was opened for playing so far.
    int timesPlayed(const std::string& sound) {
        const std::vector<std::string> names = played();
        return static_cast<int>(std::count(names.begin(), names.end(), sound));
    }
    // A plain frame of that size under that name, for tile views a test adds.
    static void addFrame(const std::string& name, int width, int height) { test_support::addPlainFrame(name, width, height); }

    engine::testing::Harness harness{gamescenetest::GameSceneTest::options()};
    std::unique_ptr<gamescenetest::GameSceneParts> parts;
    std::optional<GridProvider>& provider = parts->gridProvider;
    GameModeManager& modes = parts->modes;
    Spinner* spinner = &parts->spinner;
    SoundEngine& soundEngine = parts->soundEngine;
    GameOutcomeStorage* storage = &parts->outcomes;
    std::shared_ptr<platform::RecordingJavaPart>& javaPart = parts->javaPart;
};

}  // namespace featuregrid
