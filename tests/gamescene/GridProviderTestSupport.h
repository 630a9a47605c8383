#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../spin/support/PinnedGrid.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture.h"
#include "engine/ui/Layout.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridProvider.h"
#include "gamescene/SpinItem.h"
#include "gamescene/WinlineDisplay.h"
#include "gamescene/WinlineLayer.h"
#include "hud/HudLayer.h"
#include "level/modes/GameMode.h"
#include "spin/SpinInputData.h"
#include "support/GameSceneFixture.h"
#include "support/PlainFrames.h"
#include "support/PlayedSounds.h"

namespace gridprovidertest {

// Level 1 opened in "Default" through the game scene's builder (GameSceneParts), with the real
// managers a grid provider is built with, the provider itself not yet built: its grid scenes
// "GridLayer.csb" (Default) and "GridLayerFreeSpins.csb" (FreeSpins, with transition animations)
// found through the level's folder, its sprite sheet "level1.plist" (tiles of 150 × 150) loaded
// and reel backgrounds 150 wide. The visible size is 2048 × 1152.
class GridProviderTest : public ::testing::Test {
protected:
    GridProviderTest() { harness.runScene(); }

    // The level's assets with its grid scene entries replaced by `gridLayerData` (a JSON array).
    void useGridLayerData(const std::string& gridLayerData) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::string text = files->readText(std::string(SLOT_RESOURCES_DIR) + "levels/level1/LevelAssetsConfig.json");
        const std::string key = "\"GridLayerData\"";
        const size_t start = text.find('[', text.find(key));
        const size_t end = text.find(']', start);
        text.replace(start, end - start + 1, gridLayerData);
        const std::string path = harness.writablePath() + "LevelAssetsConfig.json";
        ASSERT_TRUE(files->writeText(path, text));
        parts->levelAssets.removeLevelAssetData(1);
        parts->levelAssets.load(path, 1);
    }

    void build() { parts->buildGridProvider(); }
    // Shows the provider's current grid as the game scene does: the scene and the grid layer.
    void addGridToScene() {
        harness.find("")->addChild(provider->getGridLayerCsb());
        harness.find("")->addChild(provider->getGridLayer());
    }
    engine::Node* sceneOf(const std::string& gameMode) const {
        return provider->getLevelAnimationNodeForGameMode(gameMode)->getParent();
    }
    static engine::Node* slotGridOf(const engine::Node* scene) { return scene->getChildByName("slotgrid"); }

    std::shared_ptr<GameMode> gameMode(const std::string& name) const {
        return modes.createGameModeWithDefaultGameModeProperties(name);
    }

    // A new outcome at a bet of 100, not yet shown.
    void spin() { spinner->spin(SpinInputData(RigType::NONE, 1.0f, 100)); }
    // The current outcome's visible places then hold exactly the written one-row tiles.
    void pin(const std::vector<std::string>& pinnedRows) {
        SpinnerStateContainer& states = spinner->getSpinnerStateContainer();
        pinned::pinRows(states.getSimulationGrid(), states.getSlotGrid(), modes.getCurrentTiles(), pinnedRows);
    }
    // The sound files opened for playing, without folder and extension, in order.
    std::vector<std::string> played() {
        return test_support::playedSounds(harness.audio());
    }
    // A plain frame of that size under that name.
    static void addFrame(const std::string& name, int width, int height) { test_support::addPlainFrame(name, width, height); }

    engine::testing::Harness harness{gamescenetest::GameSceneTest::options()};
    std::unique_ptr<gamescenetest::GameSceneParts> parts = std::make_unique<gamescenetest::GameSceneParts>(
        harness, gamescenetest::GameSceneSetup{.buildsGridProvider = false});
    std::optional<GridProvider>& provider = parts->gridProvider;
    GameModeManager& modes = parts->modes;
    PlayerProgressManager& player = parts->player;
    Spinner* spinner = &parts->spinner;
    SoundEngine& soundEngine = parts->soundEngine;
    LevelParser& parser = parts->parser;
    std::unique_ptr<GameSettingsManager>& settings = parts->settings;
    LevelManager& levels = parts->levels;
    std::shared_ptr<AbstractExperienceManager>& experience = parts->experience;
    GridAnimationManager& gridAnimations = parts->gridAnimations;
    LevelReelAnimationManager& reelAnimations = parts->reelAnimations;
    LevelCommonAnimationManager& commonAnimations = parts->commonAnimations;
    std::shared_ptr<platform::RecordingJavaPart>& javaPart = parts->javaPart;
};

// The same with the level's grid on screen and the game's HUD over it (English texts), without
// the game scene. The player has 1,000,000 credits at a bet of 200.
class GridWithHudTest : public GridProviderTest {
protected:
    GridWithHudTest() {
        build();
        addGridToScene();
        hud = parts->createHud();
        EXPECT_NE(hud, nullptr);
        harness.find("")->addChild(hud);
    }
    ~GridWithHudTest() override { hud->removeFromParent(true); }

    HudLayer* hud = nullptr;
};

}  // namespace gridprovidertest
