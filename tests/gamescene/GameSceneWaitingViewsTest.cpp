#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/editor/SceneLoader.h"
#include "engine/scene/Node.h"
#include "engine/services/FileUtils.h"
#include "gamescene/GridProvider.h"
#include "hud/HudLayer.h"
#include "hud/PopupLayer.h"
#include "hud/meters/MeterUI.h"
#include "hud/meters/MeterUIManager.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/modes/TransitionType.h"
#include "level/data/BonusGameInfo.h"
#include "level/properties/BonusGameNameProperty.h"
#include "minigames/BonusGamesManager.h"
#include "spin/transitions/PendingTriggerTransitionContainer.h"
#include "spin/transitions/TriggerTransition.h"
#include "levelassets/LevelAssetsData.h"
#include "support/GameSceneFixture.h"
#include "commands/Command.h"

namespace {

using gamescenetest::GameSceneParts;

constexpr int kFramesPerSecond = 60;
// A whole run of free spins, announcements and transitions included.
constexpr int kFreeSpinRunFrames = 600 * kFramesPerSecond;
constexpr const char* kDamagedScene = "{ \"root\": ";

// A level opened over files of its own that cannot be built: each listed file, in a folder searched
// before the game's resources, holds a damaged scene. Level 1's folders leave the search paths when
// level 2 opens, so that its own grid scenes (of the same names) are found.
class GameSceneWaitingViewsTest : public gamescenetest::GameSceneTest {
protected:
    void open(int levelIndex, const std::vector<std::string>& damagedFiles) {
        destroyScene();
        parts.reset();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        if (m_firstPaths.empty()) {
            m_firstPaths = files->getSearchPaths();
        }
        std::vector<std::string> paths;
        for (const std::string& path : m_firstPaths) {
            if (levelIndex != 2 || path.find("levels/level1/") == std::string::npos) {
                paths.push_back(path);
            }
        }
        files->setSearchPaths(paths);
        m_damagedFolder = harness.writablePath() + "damaged" + std::to_string(++m_opened) + "/";
        ASSERT_TRUE(files->createDirectory(m_damagedFolder));
        for (const std::string& file : damagedFiles) {
            const std::string path = m_damagedFolder + file;
            ASSERT_TRUE(files->createDirectory(path.substr(0, path.find_last_of('/'))));
            ASSERT_TRUE(files->writeText(path, kDamagedScene));
        }
        files->addSearchPath(m_damagedFolder, true);
        parts = std::make_unique<GameSceneParts>(harness, levelIndex);
        // The play-style question would wait for the player in the middle of a long run.
        parts->playerTypes.setPlayerTypeChoiceAsMade();
        enterScene();
    }
    std::string activeMode() const { return parts->modes.getActiveTransitionGameMode()->getName(); }
    bool realMeterViewShown() const {
        for (const auto& meterUI : parts->meterUI.getMeterUIs()) {
            if (meterUI->isRealViewActive()) {
                return true;
            }
        }
        return false;
    }
    bool m_layerReplaced = false;
    engine::RefPtr<engine::Node> m_liftedFrom;
    std::string m_liftedFromMode;

    // While the transition plays, the level animation layer it was lifted from is replaced by a
    // fresh one from the same scene file, as a grid rebuilt under it would be: the layer is gone.
    // That grid is off the screen by then (the new one switches in halfway), so no reel misses it.
    void loseTheTransitionsLayerWhileItPlays() {
        if (m_layerReplaced) {
            return;
        }
        if (m_liftedFrom == nullptr) {
            if (!transitionInPlaying()) {
                return;
            }
            m_liftedFrom = scene->getGridProvider().getGridLayerCsb();
            m_liftedFromMode = scene->getGridProvider().getCurrentGameMode()->getName();
            return;
        }
        if (scene->getGridProvider().getGridLayerCsb() == m_liftedFrom.get()) {
            return;
        }
        m_layerReplaced = true;
        const std::string file = parts->levelAssets.getLevelAssetsData(1)
                                     .gridLayerCsbData.getGameModeNameToGridLayerCsb()
                                     .at(m_liftedFromMode);
        engine::Node* old = m_liftedFrom->getChildByName("LevelAnimationLayer");
        const engine::RefPtr<engine::Node> fresh(
            engine::SceneLoader::createNode(file)->getChildByName("LevelAnimationLayer"));
        ASSERT_TRUE(old != nullptr && fresh != nullptr);
        fresh->removeFromParent(false);
        const int zOrder = old->getLocalZOrder();
        old->removeFromParent(true);
        m_liftedFrom->addChild(fresh.get(), zOrder);
    }
    // The spin triggers the level's bonus game (read from its files, as its bundle brings them),
    // announced by its popup.
    void pendBonusGame(const std::string& game) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::string folder = std::string(SLOT_RESOURCES_DIR) + "levels/level4/BonusGame/";
        parts->bonusGames.loadGenericBonusGameLayer(files->readText(folder + game + ".json"),
                                                    files->readText(folder + game + "-Assets.json"), 4,
                                                    {BonusGameSource::BonusGameProperty, game});
        TriggerTransition transition;
        transition.priority = 1;
        transition.tileId = 1;
        transition.gameMode = std::make_shared<GameMode>(game);
        transition.gameMode->addProperty(std::make_shared<BonusGameNameProperty>(game));
        transition.transitionType = TransitionType::DirectBonusPopup;
        parts->modes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().insert(transition);
    }
    bool transitionInPlaying() const {
        const auto& commands = scene->getCommandQueue().getCommands();
        return !commands.empty() && commands.front()->getName() == "parallelCommandForTransitionInSequence";
    }

private:
    std::vector<std::string> m_firstPaths;  // level 1's, as the fixture opened it
    std::string m_damagedFolder;
    int m_opened = 0;
};

// Each view a spin cycle waits on is missing or goes while it is awaited: the level still gets past
// its opening, the spin (and the free spins it starts) plays to its end and the HUD is handed back.
TEST_F(GameSceneWaitingViewsTest, ASpinCycleEndsAndTheHudComesBackWhateverViewCannotBeBuilt) {
    struct Case {
        const char* label;
        int levelIndex;
        std::vector<std::string> damagedFiles;
        // What the spin triggers, if anything.
        std::function<void()> trigger;
        // Runs on every frame of the cycle.
        std::function<void()> eachFrame;
    };
    const auto freeSpins = [this] { pend("FreeSpins", TransitionType::DirectFreeSpinPopup); };
    const std::vector<Case> cases = {
        {"the meter scene", 2, {"MeterUI/M1.csb"}, [] {}, [] {}},
        {"the meter scene, through free spins", 2, {"MeterUI/M1.csb"}, freeSpins, [] {}},
        {"the popup scene of a bonus game that came with its level", 4, {"PickBonusGame.csb"},
         [this] { pendBonusGame("PickBonus"); }, [] {}},
        {"the transition's layer, gone while it plays", 1, {}, freeSpins,
         [this] { loseTheTransitionsLayerWhileItPlays(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        open(c.levelIndex, c.damagedFiles);
        ASSERT_TRUE(settle()) << "the opening ends";
        EXPECT_TRUE(hudEnabled());
        if (c.levelIndex == 2) {
            EXPECT_FALSE(realMeterViewShown());
        }
        c.trigger();
        press();
        EXPECT_FALSE(hudEnabled());
        ASSERT_GE(stepUntil(
                      [&] {
                          c.eachFrame();
                          return isIdle();
                      },
                      kFreeSpinRunFrames),
                  0);
        EXPECT_EQ(activeMode(), "Default");
        EXPECT_TRUE(hudEnabled());
        EXPECT_TRUE(scene->getPopupLayer()->getChildren().empty());
    }
    EXPECT_TRUE(m_layerReplaced) << "the transition played";
}

// The player opens level 2 although its meter cannot be shown and plays on as with any level.
TEST_F(GameSceneWaitingViewsTest, LevelTwoWithoutItsMeterScenePlaysTwentySpins) {
    open(2, {"MeterUI/M1.csb"});
    ASSERT_TRUE(settle());
    const unsigned int spinsBefore = parts->player.m_playerData.totalSpins;
    for (int spin = 1; spin <= 20; ++spin) {
        SCOPED_TRACE(spin);
        ASSERT_TRUE(hudEnabled());
        press();
        ASSERT_TRUE(settle(kFreeSpinRunFrames));
    }
    EXPECT_TRUE(hudEnabled());
    EXPECT_GE(parts->player.m_playerData.totalSpins - spinsBefore, 20u);
    EXPECT_FALSE(realMeterViewShown());
}

}  // namespace
