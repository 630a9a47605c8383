/*
 * Checks when the respin manager asks for another spin, using a real HUD, real game modes and a
 * scene run by the test harness. The fixture's members build that world from top to bottom, some
 * of them only to run a setup step at the right moment. The constructor then loads a level into
 * the game modes. A test must hand the HUD to the respin manager before asking it anything, and
 * the fixture's destructor takes down shared state before the members go.
 */
#include <memory>
#include <string>

#include "LevelTestSupport.h"
#include "../spin/support/BundledSettingsPath.h"
#include "commonui/LocalizationHandler.h"
#include "core/SingletonRegistry.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "hud/HudLayer.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/settings/ISetIsFastSpin.h"
#include "level/progress/PlayerProgressManager.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/ReelSpinMusic.h"
#include "levelassets/SoundEngine.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/modes/RespinManager.h"
#include "spin/transitions/TriggerTransition.h"

namespace {

// The game's own scenes, pictures and sounds, which the HUD is built from.
engine::testing::HarnessOptions gameResources() {
    engine::testing::HarnessOptions options;
    options.resourceRoot = SLOT_RESOURCES_DIR;
    return options;
}

class IgnoredFastSpin : public ISetIsFastSpin {
public:
    void setIsFastSpin(bool) override {}
};

// Member order matters here: each initializer uses only members declared above it, and destruction
// runs in reverse.
class RespinManagerTest : public ContractTest {
protected:
    RespinManagerTest() {
        parser.parseLevelDataFromText(readFixture("l5/levels/level0/LevelConfig.json"));
        level = parser.getLevelData();
        // The manager receives the address of the fixture's own copy, which is declared before it
        // and so outlives it.
        gameModes.setLevelData(&level, nullptr);
    }

    // Enters the mode by the route of a triggered transition: queue a single one in the pending
    // set, then let the manager process it.
    void enterFreeSpins() {
        TriggerTransition transition;
        transition.priority = 1;
        transition.gameMode = gameModes.createGameModeWithDefaultGameModeProperties("FreeSpins");
        gameModes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().insert(transition);
        gameModes.processNextTriggerTransition(false);
    }

    // This body runs while all members are still alive, so the HUD can leave the scene and the
    // reel music can be cleared before the singletons are destroyed.
    ~RespinManagerTest() override {
        hud->removeFromParent();
        soundEngine.getReelSpinMusic()->clear();
        SingletonRegistry::destroyAll();
        LocalizationHandler::reset();
    }

    // Declared first so that the engine is up before any other member and goes down after them.
    engine::testing::Harness harness{gameResources()};
    // The value is unused; the initializer exists to run here, after the harness starts and before
    // the HUD is built. Search paths come first because the files loaded below them are given by
    // relative name.
    bool searchPaths = [] {
        for (const char* path : {"gfx/CSB/", "gfx/", "sfx/"}) {
            engine::FileUtils::getInstance()->addSearchPath(path);
        }
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile("CommonResource8.plist");
        return true;
    }();
    engine::Scene* scene = harness.runScene();
    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
    LevelData level;
    GameModeManager gameModes;
    RespinManager respin{gameModes};
    GameSettingsManager settings{std::make_shared<BundledSettingsPath>()};
    PlayerProgressManager player{settings, AbstractExperienceManager::create(settings), nullptr, false};
    LevelAssetsManager levelAssets{settings.getGameplaySettingsData()};
    SoundEngine soundEngine{levelAssets, player};
    IgnoredFastSpin fastSpin;
    // Runs its steps between the creation of the sound engine and that of the HUD, so the HUD is
    // built with level 1 already chosen.
    bool levelChosen = [this] {
        levelAssets.load(std::string(SLOT_RESOURCES_DIR) + "levels/level1/LevelAssetsConfig.json", 1);
        player.currentLevelIndex = 1;
        return true;
    }();
    // The fixture holds its own reference, so the layer survives removal from the scene in the
    // destructor.
    engine::RefPtr<HudLayer> hud = [this] {
        HudLayer* layer = HudLayer::create(player, soundEngine, AbstractExperienceManager::create(settings), fastSpin);
        scene->addChild(layer);
        return layer;
    }();
};

TEST_F(RespinManagerTest, AutoSpinOrFreeSpinsStartTheNextSpin) {
    respin.initialize(hud.get());
    EXPECT_FALSE(respin.isRespinNeeded());
    hud->activateAutoSpin(true);
    EXPECT_TRUE(respin.isRespinNeeded()) << "auto-spin in Default";
    // Auto-spin is switched off again so that the last check can succeed only because of the free
    // spins mode.
    hud->activateAutoSpin(false);
    enterFreeSpins();
    EXPECT_TRUE(respin.isRespinNeeded()) << "free spins with auto-spin off";
}

TEST_F(RespinManagerTest, TheHudMustBeThere) {
    expectViolation([&] { respin.isRespinNeeded(); }, "Hud Layer pointer is nullptr");
    expectViolation([&] { respin.initialize(nullptr); }, "Hud Layer pointer is nullptr");
    respin.initialize(hud.get());
    // Deinitializing brings back the starting state, in which asking about a respin is a
    // violation.
    respin.deinitialize();
    expectViolation([&] { respin.isRespinNeeded(); }, "Hud Layer pointer is nullptr");
}

}  // namespace
