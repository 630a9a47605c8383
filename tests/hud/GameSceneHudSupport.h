#pragma once

#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "gamescene/GameScene.h"
#include "hud/HudLayer.h"
#include "level/settings/ISetIsFastSpin.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/ReelSpinMusic.h"
#include "levelassets/SoundEngine.h"
#include "store/SpecialOfferHandler.h"
#include "support/GameSceneFixture.h"

namespace hudtest {

class IgnoredFastSpin : public ISetIsFastSpin {
public:
    void setIsFastSpin(bool) override {}
};

// The HUD of level 1 in a running game scene (with its popup layer), on a player with the bets
// [100, 200, 500]. No offer runs at the start, and none is left running at the end.
class GameSceneHudTest : public HudTest {
protected:
    GameSceneHudTest() {
        levelAssets.load(std::string(SLOT_RESOURCES_DIR) + "levels/level1/LevelAssetsConfig.json", 1);
        player->currentLevelIndex = 1;
        player->updatePlayerValidBetsAndNotify({100, 200, 500});
        player->setPlayerCurrentBetIndex(0);
        // A game scene of level 1 over parts of its own; the tests' HUD is added to it.
        sceneParts = std::make_unique<gamescenetest::GameSceneParts>(harness);
        platform::JavaPart::install(javaPart);
        gameScene = sceneParts->createScene();
        // The tests drive managers of their own: the scene's badge manager hears no offer.
        for (const char* event : {SpecialOfferHandler::kOfferStartEvent, SpecialOfferHandler::kOfferTimerTickEvent,
                                  SpecialOfferHandler::kOfferEndEvent}) {
            engine::Director::getInstance()->getEventDispatcher()->removeCustomEventListeners(event);
        }
        keptScene = engine::RefPtr<GameScene>(gameScene);
        harness.runScene(gameScene);
        scene = gameScene;
        popupLayer = PopupLayer::create();
        gameScene->addChild(popupLayer, 3, ViewManager::POPUP_LAYER_NAME);
        hud = HudLayer::create(*player, soundEngine, experience, fastSpin);
        gameScene->addChild(hud);
        javaPart->clear();
    }
    ~GameSceneHudTest() override {
        hud->removeFromParent();
        // The level's opening sequence may still wait; its commands would keep the scene.
        gameScene->getCommandQueue().clear();
        harness.runScene();
        keptScene = nullptr;
        harness.step();
        soundEngine.getReelSpinMusic()->clear();
        SpecialOfferHandler::destroyInstance();
    }

    template <class T>
    T* hudNode(const std::string& path) const {
        return harness.findAs<T>("**/" + path, hud);
    }

    LevelAssetsManager levelAssets{settings->getGameplaySettingsData()};
    SoundEngine soundEngine{levelAssets, *player};
    IgnoredFastSpin fastSpin;
    std::unique_ptr<gamescenetest::GameSceneParts> sceneParts;
    GameScene* gameScene = nullptr;
    engine::RefPtr<GameScene> keptScene;  // a test may run another scene in its place
    HudLayer* hud = nullptr;
};

}  // namespace hudtest
