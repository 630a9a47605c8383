#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../spin/support/PinnedGrid.h"
#include "SpinLineTestSupport.h"
#include "support/GameSceneFixture.h"
#include "commonui/LocalizationHandler.h"
#include "engine/editor/SceneLoader.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridProvider.h"
#include "gamescene/WinlineDisplay.h"
#include "gamescene/WinlineLayer.h"
#include "hud/HudLayer.h"
#include "hud/meters/MeterSoundManager.h"
#include "hud/meters/MeterUIManager.h"
#include "level/bundles/BundleManager.h"
#include "level/settings/ISetIsFastSpin.h"
#include "level/parser/LevelManager.h"
#include "levelassets/GridAnimationManager.h"
#include "levelassets/LevelCommonAnimationManager.h"
#include "levelassets/LevelReelAnimationManager.h"
#include "levelassets/winanimations/WinAnimationsManager.h"
#include "minigames/BonusGamesManager.h"

namespace gridprovidertest {

// Level 1 opened in "Default" with the real managers a grid provider is built with: its grid
// scenes "GridLayer.csb" (Default) and "GridLayerFreeSpins.csb" (FreeSpins, with transition
// animations) found through the level's folder, its sprite sheet "level1.plist" (tiles of
// 150 × 150) loaded and reel backgrounds 150 wide. The visible size is 2048 × 1152.
class GridProviderTest : public spinlinetest::SpinLineTest {
protected:
    GridProviderTest() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath("levels/level1/");
        files->addSearchPath("levels/level1/gfx/HDR/");
        bundles.setSceneNodeCreator([](const std::string& path) { return engine::SceneLoader::createNode(path); });
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile("level1.plist"));
        parser.parseLevelDataFromText(
            files->readText(std::string(SLOT_RESOURCES_DIR) + "levels/level1/LevelConfig.json"));
        level = parser.getLevelData();
        spinner = std::make_unique<Spinner>(modes, outcomes, serialiser, meters, jackpots, true);
        modes.setLevelData(&level, nullptr);
        spin();
    }
    ~GridProviderTest() override {
        if (provider) {
            for (engine::Node* node : {static_cast<engine::Node*>(provider->getGridLayer()), provider->getGridLayerCsb()}) {
                if (node != nullptr && node->getParent() != nullptr) node->removeFromParent(true);
            }
            provider->unloadGameModesGrids();
        }
    }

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
        levelAssets.removeLevelAssetData(1);
        levelAssets.load(path, 1);
    }

    void build() {
        provider.emplace(bundles, modes, player, levelAssets, *settings, gridAnimations, *spinner, soundEngine,
                         spinSettings, reelAnimations, commonAnimations, meterUIs, winAnimations);
    }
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

    GridAnimationManager gridAnimations;
    WinAnimationsManager winAnimations;
    LevelReelAnimationManager reelAnimations{soundEngine};
    LevelCommonAnimationManager commonAnimations{soundEngine};
    MeterSoundManager meterSounds;
    MeterUIManager meterUIs{meterSounds, modes};
    LevelManager levels{parser, settings->getProgressionMechanic()};
    BonusGamesManager bonusGames{bonusGameParser};
    BundleManager bundles{"HDR", levels, levelAssets, player, bonusGames};
    std::optional<GridProvider> provider;
};

// Level 1 as the game scene factory builds it (GameSceneParts: the real managers, the grid
// provider over the first outcome), its grid on screen and the game's HUD over it (English
// texts), without the game scene. The player has 1,000,000 credits at a bet of 200.
class GridWithHudTest : public ::testing::Test {
protected:
    GridWithHudTest() {
        harness.runScene();
        harness.find("")->addChild(provider->getGridLayerCsb());
        harness.find("")->addChild(provider->getGridLayer());
        hud = parts->createHud();
        EXPECT_NE(hud, nullptr);
        harness.find("")->addChild(hud);
    }
    ~GridWithHudTest() override { hud->removeFromParent(true); }

    // Shows the provider's current grid as the game scene does: the scene and the grid layer.
    void addGridToScene() {
        harness.find("")->addChild(provider->getGridLayerCsb());
        harness.find("")->addChild(provider->getGridLayer());
    }
    engine::Node* sceneOf(const std::string& gameMode) const {
        return provider->getLevelAnimationNodeForGameMode(gameMode)->getParent();
    }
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
        std::vector<std::string> names;
        for (const auto& call : harness.audio().calls()) {
            if (call.op == "open") {
                const std::string name = call.file.substr(call.file.find_last_of('/') + 1);
                names.push_back(name.substr(0, name.find_last_of('.')));
            }
        }
        return names;
    }

    engine::testing::Harness harness{gamescenetest::GameSceneTest::options()};
    std::unique_ptr<gamescenetest::GameSceneParts> parts = std::make_unique<gamescenetest::GameSceneParts>(harness);
    std::optional<GridProvider>& provider = parts->gridProvider;
    GameModeManager& modes = parts->modes;
    PlayerProgressManager& player = parts->player;
    Spinner* spinner = &parts->spinner;
    SoundEngine& soundEngine = parts->soundEngine;
    LevelParser& parser = parts->parser;
    std::unique_ptr<GameSettingsManager>& settings = parts->settings;
    LevelManager& levels = parts->levels;
    std::shared_ptr<AbstractExperienceManager>& experience = parts->experience;
    HudLayer* hud = nullptr;
};

}  // namespace gridprovidertest
