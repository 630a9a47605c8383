#include <memory>
#include <string>

#include "LevelTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/testing/Harness.h"
#include "hud/HudLayer.h"
#include "level/GameMode.h"
#include "level/GameModeManager.h"
#include "level/RespinManager.h"
#include "spin/transitions/TriggerTransition.h"

namespace {

class RespinManagerTest : public ContractTest {
protected:
    RespinManagerTest() {
        parser.parseLevelDataFromText(readFixture("l5/levels/level0/LevelConfig.json"));
        level = parser.getLevelData();
        gameModes.setLevelData(&level, nullptr);
    }

    void enterFreeSpins() {
        TriggerTransition transition;
        transition.priority = 1;
        transition.gameMode = gameModes.createGameModeWithDefaultGameModeProperties("FreeSpins");
        gameModes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().insert(transition);
        gameModes.processNextTriggerTransition(false);
    }

    engine::testing::Harness harness;
    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
    LevelData level;
    GameModeManager gameModes;
    RespinManager respin{gameModes};
    engine::RefPtr<HudLayer> hud{HudLayer::create()};
};

TEST_F(RespinManagerTest, AutoSpinOrFreeSpinsStartTheNextSpin) {
    respin.initialize(hud.get());
    EXPECT_FALSE(respin.isRespinNeeded());
    hud->activateAutoSpin(true);
    EXPECT_TRUE(respin.isRespinNeeded()) << "auto-spin in Default";
    hud->activateAutoSpin(false);
    enterFreeSpins();
    EXPECT_TRUE(respin.isRespinNeeded()) << "free spins with auto-spin off";
}

TEST_F(RespinManagerTest, TheHudMustBeThere) {
    expectViolation([&] { respin.isRespinNeeded(); }, "Hud Layer pointer is nullptr");
    expectViolation([&] { respin.initialize(nullptr); }, "Hud Layer pointer is nullptr");
    respin.initialize(hud.get());
    respin.deinitialize();
    expectViolation([&] { respin.isRespinNeeded(); }, "Hud Layer pointer is nullptr");
}

}  // namespace
