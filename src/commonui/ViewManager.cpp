#include "commonui/ViewManager.h"

#include "commonui/SceneKind.h"
#include "commonui/SoundsHandler.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {
engine::Scene* runningScene() {
    return engine::Director::hasInstance() ? engine::Director::getInstance()->getRunningScene() : nullptr;
}

engine::Layer* popupLayerOf(const engine::Scene* scene) {
    return dynamic_cast<engine::Layer*>(scene->getChildByName(ViewManager::POPUP_LAYER_NAME));
}

bool runningSceneIs(SceneKind::Kind kind) {
    const auto* scene = dynamic_cast<const SceneKind*>(runningScene());
    return scene != nullptr && scene->getSceneKind() == kind;
}
}  // namespace

void ViewManager::showScene(engine::Scene* scene) {
    SoundsHandler::stopAllSfxs(false);
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene() != nullptr) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
}

void ViewManager::showPopup(engine::Node* popup) {
    GAME_ASSERT(popup != nullptr, "The popup is nullptr.");
    getPopupLayer()->addChild(popup);
}

engine::Layer* ViewManager::getPopupLayer() {
    engine::Scene* scene = runningScene();
    GAME_ASSERT(scene, "A scene has to be running to show a popup on");
    engine::Layer* layer = popupLayerOf(scene);
    GAME_ASSERT(layer != nullptr, "The scene has to have a child named by ViewManager::POPUP_LAYER_NAME");
    return layer;
}

engine::Layer* ViewManager::findPopupLayer() {
    engine::Scene* scene = runningScene();
    return scene != nullptr ? popupLayerOf(scene) : nullptr;
}

bool ViewManager::isMainMenuSceneLoaded() { return runningSceneIs(SceneKind::Kind::Lobby); }

bool ViewManager::isGameSceneLoaded() { return runningSceneIs(SceneKind::Kind::Game); }
