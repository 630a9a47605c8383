/*
 * Loads, leaves and pays out for the full-screen mini-game layers, working on the layer, music id
 * and listener that the caller passes in.
 */
#include "minigames/MiniGameScreen.h"

#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/SceneLoader.h"
#include "engine/events/EventListener.h"
#include "engine/ui/LayoutComponent.h"

engine::Node* MiniGameScreen::loadScene(engine::Layer& layer, const std::string& sceneFile) {
    engine::Node* root = engine::SceneLoader::createNode(sceneFile);
    if (root == nullptr) {
        return nullptr;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    root->setContentSize(visible);
    engine::ui::applyLayout(root);
    layer.addChild(root);
    if (engine::Node* background = root->getChildByName("background")) {
        const float width = background->getContentSize().width;
        // Only ever widens: a 1000 wide background on a 1250 wide screen gets scale 1.25, a
        // narrower screen leaves it alone, and a zero width is never divided by.
        if (width > 0 && visible.width > width) {
            background->setScale(visible.width / width);
        }
    }
    return root;
}

void MiniGameScreen::leave(engine::Layer& layer, int& musicId, engine::TouchListener*& listener) {
    SoundsHandler::stopMusic(musicId, true);
    // Marks the music as gone in the caller's own field.
    musicId = -1;
    ListenerHelpers::unregister(layer, listener);
    layer.removeAllChildren(true);
}

void MiniGameScreen::payAndClose(engine::Layer& layer, const std::function<void(int64_t, int64_t)>& callback,
                                 int64_t coins) {
    // The callback may drop the opener's last reference to the layer.
    engine::RefPtr<engine::Layer> keep(&layer);
    // The report comes before the removal, so the callback still finds the layer in its parent.
    if (callback) {
        callback(coins, 0);
    }
    layer.removeFromParent(true);
}
