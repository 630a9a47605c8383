#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../gamescene/SpinLineTestSupport.h"
#include "engine/editor/SceneLoader.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridProvider.h"
#include "hud/meters/MeterSoundManager.h"
#include "hud/meters/MeterUIManager.h"
#include "level/bundles/BundleManager.h"
#include "level/parser/LevelManager.h"
#include "levelassets/GridAnimationManager.h"
#include "levelassets/LevelCommonAnimationManager.h"
#include "levelassets/LevelReelAnimationManager.h"
#include "levelassets/winanimations/WinAnimationsManager.h"
#include "minigames/BonusGamesManager.h"
#include "spin/outcome/GameOutcomeStorage.h"
#include "spin/rigging/PlayerTypeManager.h"
#include "spin/rigging/RTPManager.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/transitions/TriggerTransition.h"
#include "spin/wins/WinManager.h"

namespace featuregrid {

// Sample level 2 (cascading, five reels of three rows, cells of 150) on screen as the game shows
// it: its presentation file as level 2, its grid scene "GridLayer.csb" from the level's folder
// built by a real grid provider in "Default" (every mode without a scene keeps it), its sprite
// sheet and its skeletons and sounds. The spinner's random sources are seeded by the base; the
// reels show an outcome once a test spins them. Frames are 1/60 s on the manual clock.
class FeatureGridTest : public spinlinetest::SpinLineTest {
protected:
    static constexpr int kLevel = 2;

    // `editLevel`, when given, changes the level's text before it is read.
    explicit FeatureGridTest(const std::function<void(std::string&)>& editLevel = nullptr) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath("levels/level2/");
        files->addSearchPath("levels/level2/gfx/HDR/");
        bundles.setSceneNodeCreator([](const std::string& path) { return engine::SceneLoader::createNode(path); });
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile("level2.plist"));
        player.currentLevelIndex = kLevel;
        levelAssets.load(std::string(SLOT_RESOURCES_DIR) + "levels/level2/LevelAssetsConfig.json", kLevel);
        spinSettings.setSpinSettingsPerType(levelData().spinSettingsPerType);
        std::string text = files->readText(std::string(SLOT_RESOURCES_DIR) + "levels/level2/LevelConfig.json");
        if (editLevel) editLevel(text);
        parser.parseLevelDataFromText(text);
        level = parser.getLevelData();
        serialiser.initialize(kLevel);
        spinner = std::make_unique<Spinner>(modes, outcomes, serialiser, meters, jackpots, true);
        modes.setLevelData(&level, nullptr);
        storage.emplace(rtp, states());
        playSpin();
        provider.emplace(bundles, modes, player, levelAssets, *settings, gridAnimations, *spinner, soundEngine,
                         spinSettings, reelAnimations, commonAnimations, meterUIs, winAnimations);
        harness.find("")->addChild(provider->getGridLayerCsb());
        harness.find("")->addChild(provider->getGridLayer());
    }
    ~FeatureGridTest() override {
        if (provider) {
            for (engine::Node* node :
                 {static_cast<engine::Node*>(provider->getGridLayer()), provider->getGridLayerCsb()}) {
                if (node != nullptr && node->getParent() != nullptr) node->removeFromParent(true);
            }
            provider->unloadGameModesGrids();
        }
    }

    const LevelAssetsData& levelData() const { return levelAssets.getLevelAssetsData(kLevel); }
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

    // How often each sound was opened for playing so far.
    int timesPlayed(const std::string& sound) {
        const std::vector<std::string> names = played();
        return static_cast<int>(std::count(names.begin(), names.end(), sound));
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
    PlayerTypeManager playerTypes{player};
    RTPManager rtp{playerTypes, player, levels};
    std::optional<GameOutcomeStorage> storage;
    std::optional<GridProvider> provider;
};

}  // namespace featuregrid
