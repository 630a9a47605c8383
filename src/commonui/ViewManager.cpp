#include "commonui/ViewManager.h"

#include "commonui/SceneKind.h"
#include "commonui/SoundsHandler.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <string>

namespace {
engine::Scene* runningScene() {
    return engine::Director::hasInstance() ? engine::Director::getInstance()->getRunningScene() : nullptr;
}

// Asked after every frame by whoever watches the popups. The cast through the layer's bases costs
// more than the search, so its answer is kept for the node it was made for while that node lives:
// a living object's type does not change, and any other node found is cast anew.
engine::Layer* popupLayerOf(const engine::Scene* scene) {
    static const std::string name = ViewManager::POPUP_LAYER_NAME;
    static engine::WeakRef<engine::Node> castNode;
    static engine::Layer* castLayer = nullptr;
    engine::Node* child = scene->getChildByName(name);
    if (child == nullptr) return nullptr;
    if (castNode.get() != child) {
        castLayer = dynamic_cast<engine::Layer*>(child);
        castNode.reset(child);
    }
    return castLayer;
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
