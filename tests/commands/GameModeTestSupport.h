#pragma once

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "CommandTestSupport.h"
#include "bonusengine/logic/GenericBonusGameParser.h"
#include "gamescene/GridProvider.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/data/LevelData.h"
#include "level/parser/LevelParser.h"
#include "levelassets/LevelCommonAnimationManager.h"
#include "levelassets/LevelReelAnimationManager.h"
#include "spin/transitions/TriggerTransition.h"

inline std::string readFixture(const std::string& name) {
    std::ifstream file(std::string(SLOT_TEST_FIXTURES_DIR) + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A grid-layer scene whose level animation layer has the transition children asked for.
inline engine::Node* gridScene(bool transitionIn, bool transitionOut) {
    engine::Node* scene = engine::Node::create();
    engine::Node* layer = engine::Node::create();
    layer->setName(LevelReelAnimationManager::LevelAnimationLayerName);
    scene->addChild(layer);
    for (const auto& [wanted, name] : {std::pair{transitionIn, LevelCommonAnimationManager::m_transitionInAnimation},
                                       std::pair{transitionOut, LevelCommonAnimationManager::m_transitionOutAnimation}}) {
        if (wanted) {
            engine::Node* child = engine::Node::create();
            child->setName(name);
            layer->addChild(child);
        }
    }
    return scene;
}

// The game modes of fixtures/levels/modes.json, all but "NoGridSpins" with a grid scene of their
// own: "FreeSpins" and "OtherSpins" (transition-in and -out animations), "PlainSpins" (none),
// "SharedSpins" (the very scene of "Default"), "MeterSpins" (meters; no grid scene), "Bonus"
// (a bonus game). Every free-spin mode has 3 free spins.
//
// The grid provider stores the game mode shown when a spin is played, as the game scene's grid
// does when it builds the after-spin commands.
class GameModeTest : public CommandTest {
public:  // the steps are also called from tables of cases
    explicit GameModeTest(const std::string& levelFile = "levels/modes.json") {
        parser.parseLevelDataFromText(readFixture(levelFile));
        level = parser.getLevelData();
        manager.setLevelData(&level, nullptr);
        grid.emplace(manager);
        engine::Node* defaultScene = gridScene(false, false);
        grid->addGameModeGrid("Default", defaultScene);
        grid->addGameModeGrid("FreeSpins", gridScene(true, true));
        grid->addGameModeGrid("OtherSpins", gridScene(true, true));
        grid->addGameModeGrid("PlainSpins", gridScene(false, false));
        grid->addGameModeGrid("SharedSpins", defaultScene);
        grid->addGameModeGrid("Bonus", gridScene(false, false));
    }
    ~GameModeTest() override { grid->unloadGameModesGrids(); }

    // Opens the level afresh: "Default" active and shown, nothing pending.
    void reopen() {
        manager.setLevelData(&level, nullptr);
        grid->storeCurrentGameMode();
    }

    void pend(const std::string& gameMode, TransitionType type = TransitionType::Direct, int priority = 1) {
        TriggerTransition transition;
        transition.priority = priority;
        transition.tileId = 1;
        transition.gameMode = manager.createGameModeWithDefaultGameModeProperties(gameMode);
        transition.transitionType = type;
        manager.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().insert(transition);
    }

    // One spin's game-mode processing, seen from the grid shown while the spin was played.
    void spin() {
        grid->storeCurrentGameMode();
        manager.processNextTriggerTransition(false);
    }
    // A meter activation: no spin counted, nothing ends.
    void meterActivation() {
        grid->storeCurrentGameMode();
        manager.processNextTriggerTransition(true);
    }
    void enter(const std::string& gameMode, TransitionType type = TransitionType::Direct) {
        pend(gameMode, type);
        spin();
        ASSERT_EQ(manager.getActiveTransitionGameMode()->getName(), gameMode);
    }
    void lastFreeSpinComing() { manager.getActiveFreeSpinCountProperty()->setValue(1); }

    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
    LevelData level;
    GameModeManager manager;
    std::optional<GridProvider> grid;
};
