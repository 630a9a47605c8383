#include <string>
#include <vector>

#include "../lobby/LobbyParts.h"
#include "ShellTestSupport.h"
#include "commonui/SoundsHandler.h"
#include "commonui/ViewManager.h"
#include "engine/app/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "gamescene/GameScene.h"
#include "support/GameSceneFixture.h"
#include "lobby/scene/MainMenuScene.h"

namespace {

using engine::testing::expectViolation;

// A lobby scene of the real type with nothing built in it: the type tests need only the type.
class BareLobbyScene : public MainMenuScene {
public:
    static BareLobbyScene* create(lobbytest::LobbyParts& parts) {
        auto* scene = new BareLobbyScene(parts);
        scene->init();
        scene->autorelease();
        return scene;
    }
    bool init() override { return engine::Scene::init(); }
    void onEnter() override { engine::Scene::onEnter(); }
    void onExit() override { engine::Scene::onExit(); }

private:
    explicit BareLobbyScene(lobbytest::LobbyParts& parts)
        : MainMenuScene(parts.player, parts.bundleManager, parts.soundEngine, parts.experience, true) {}
};

class ViewManagerTest : public shelltest::ShellTest {
protected:
    size_t stopsOf(int audioId) {
        size_t stops = 0;
        for (const auto& call : harness.audio().calls()) {
            stops += call.op == "stop" && call.audioId == audioId ? 1 : 0;
        }
        return stops;
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
};

TEST_F(ViewManagerTest, TheFirstSceneStartsTheEngineAndLaterOnesReplaceItEachStoppingTheSoundEffectsFirst) {
    ASSERT_EQ(running(), nullptr);
    const int first = SoundsHandler::playSfx("btn-click", true);
    ASSERT_NE(first, -1);
    engine::Scene* launch = engine::Scene::create();
    ViewManager::showScene(launch);
    EXPECT_EQ(stopsOf(first), 1u);
    EXPECT_EQ(engine::Director::getInstance()->getPendingScene(), launch);
    harness.step();
    EXPECT_EQ(running(), launch);

    const int second = SoundsHandler::playSfx("btn-click", true);
    engine::Scene* lobby = engine::Scene::create();
    ViewManager::showScene(lobby);
    EXPECT_EQ(stopsOf(second), 1u);
    EXPECT_EQ(running(), launch);  // the switch happens in the next frame
    harness.step();
    EXPECT_EQ(running(), lobby);
}

TEST_F(ViewManagerTest, TheSceneTypeTestsReadTheRunningSceneWhichChangesOnlyWithTheNextFrame) {
    EXPECT_FALSE(ViewManager::isMainMenuSceneLoaded());
    EXPECT_FALSE(ViewManager::isGameSceneLoaded());

    // The level opens before the lobby's parts exist, whose sound engine knows no level.
    gamescenetest::GameSceneParts levelParts(harness);
    platform::JavaPart::install(javaPart);
    lobbytest::LobbyParts lobbyParts;
    ViewManager::showScene(BareLobbyScene::create(lobbyParts));
    EXPECT_FALSE(ViewManager::isMainMenuSceneLoaded());
    harness.step();
    EXPECT_TRUE(ViewManager::isMainMenuSceneLoaded());
    EXPECT_FALSE(ViewManager::isGameSceneLoaded());

    GameScene* level = levelParts.createScene();
    ViewManager::showScene(level);
    EXPECT_TRUE(ViewManager::isMainMenuSceneLoaded());
    EXPECT_FALSE(ViewManager::isGameSceneLoaded());
    harness.step();
    EXPECT_FALSE(ViewManager::isMainMenuSceneLoaded());
    EXPECT_TRUE(ViewManager::isGameSceneLoaded());

    level->getCommandQueue().clear();  // its opening sequence would keep it
    harness.runScene(engine::Scene::create());
    EXPECT_FALSE(ViewManager::isMainMenuSceneLoaded());
    EXPECT_FALSE(ViewManager::isGameSceneLoaded());
    harness.step();  // the level's scene is gone before its parts
}

TEST_F(ViewManagerTest, PopupsGoOnTheRunningScenesPopupLayerOnly) {
    expectViolation([] { ViewManager::showPopup(nullptr); }, "The popup is nullptr.");
    expectViolation([] { ViewManager::getPopupLayer(); }, "A scene has to be running to show a popup on");
    expectViolation([] { ViewManager::showPopup(engine::Node::create()); },
                    "A scene has to be running to show a popup on");
    EXPECT_EQ(ViewManager::findPopupLayer(), nullptr);

    // A child of that name that is not a layer does not count.
    engine::Scene* scene = harness.runScene();
    engine::Node* impostor = engine::Node::create();
    impostor->setName(ViewManager::POPUP_LAYER_NAME);
    scene->addChild(impostor);
    expectViolation([] { ViewManager::getPopupLayer(); },
                    "The scene has to have a child named by ViewManager::POPUP_LAYER_NAME");
    EXPECT_EQ(ViewManager::findPopupLayer(), nullptr);

    engine::Scene* withLayer = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    withLayer->addChild(layer, 0, "PopupLayer");
    harness.runScene(withLayer);
    EXPECT_EQ(ViewManager::getPopupLayer(), layer);
    EXPECT_EQ(ViewManager::findPopupLayer(), layer);
    engine::Node* popup = engine::Node::create();
    ViewManager::showPopup(popup);
    EXPECT_EQ(popup->getParent(), layer);
}

// The layer is asked for after every frame, so the answer follows every change of the scene's
// children: the layer gone, a plain node of the name in its place, a new layer, a rename.
TEST_F(ViewManagerTest, ThePopupLayerFoundFollowsTheScenesChildrenAsTheyChange) {
    engine::Scene* scene = harness.runScene();
    const auto addNamed = [scene](engine::Node* node) {
        node->setName(ViewManager::POPUP_LAYER_NAME);
        scene->addChild(node);
        return node;
    };
    engine::Node* layer = addNamed(engine::Layer::create());
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(ViewManager::findPopupLayer(), layer);
        scene->removeAllChildren();
        EXPECT_EQ(ViewManager::findPopupLayer(), nullptr);
        addNamed(engine::Node::create());  // it may take the freed layer's place
        EXPECT_EQ(ViewManager::findPopupLayer(), nullptr);
        scene->removeAllChildren();
        layer = addNamed(engine::Layer::create());
    }
    // The first child of the name is the one; a rename hands the answer to the next.
    engine::Node* later = addNamed(engine::Layer::create());
    EXPECT_EQ(ViewManager::findPopupLayer(), layer);
    layer->setName("renamed");
    EXPECT_EQ(ViewManager::findPopupLayer(), later);
}

}  // namespace
