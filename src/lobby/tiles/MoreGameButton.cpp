/*
 * Builds one promotion tile from a scene, a picture path and a game index, and wires its button to
 * either the play or the install action. create runs initializeFullUI once, and both handlers
 * later pass the stored index to MoreGamesHandler.
 */
#include "lobby/tiles/MoreGameButton.h"

#include <new>

#include "ads/InstallationDetection/MoreGamesHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/UIChildCaster.h"
#include "engine/base/Assert.h"
#include "engine/editor/SceneLoader.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutComponent.h"

MoreGameButton* MoreGameButton::create(int index, const std::string& picturePath) {
    engine::RefPtr<MoreGameButton> tile = NodeCreation::adopt(new (std::nothrow) MoreGameButton());
    if (!tile || !tile->initializeFullUI(index, picturePath)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(tile);
}

MoreGameButton::~MoreGameButton() = default;

bool MoreGameButton::initializeFullUI(int index, const std::string& picturePath) {
    m_gameIndex = index;
    // The base init comes last in the test, so bad arguments fail before it runs. On false,
    // create's RefPtr releases the tile.
    if (index < 0 || picturePath.empty() || !init()) {
        return false;
    }
    engine::Node* root = engine::SceneLoader::createNode(kSceneFile);
    if (root == nullptr) {
        return false;
    }
    engine::ui::applyLayout(root);
    if (auto* picture = UIChildCaster::getChildByName<engine::Sprite>(root, "levelButton")) {
        picture->setTexture(picturePath);
    }
    // Gives the tile the scene's size, so code that reads the tile's size gets that of its
    // content.
    setContentSize(root->getContentSize());
    // A scene without this button still makes a valid tile, which shows its content but starts
    // nothing.
    if (auto* playButton = UIChildCaster::getChildByName<engine::ui::Button>(root, "PlayButton")) {
        // A game installed after this check keeps the install handler until its tile is created
        // anew.
        if (MoreGamesHandler::getInstance()->isGameInstalled(index)) {
            playButton->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType phase) { playButtonPressed(sender, phase); });
        } else {
            playButton->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType phase) { installButtonPressed(sender, phase); });
        }
    }
    addChild(root);
    return true;
}

void MoreGameButton::playButtonPressed(engine::Ref* sender, engine::ui::TouchEventType phase) {
    GAME_ASSERT(dynamic_cast<engine::ui::Button*>(sender) != nullptr, "Sender should only be Button");
    // Other touch phases arrive here too; only a finished press acts.
    if (phase == engine::ui::TouchEventType::Ended) {
        MoreGamesHandler::getInstance()->performPlayAction(m_gameIndex);
    }
}

void MoreGameButton::installButtonPressed(engine::Ref* sender, engine::ui::TouchEventType phase) {
    GAME_ASSERT(dynamic_cast<engine::ui::Button*>(sender) != nullptr, "Sender should only be Button");
    if (phase == engine::ui::TouchEventType::Ended) {
        MoreGamesHandler::getInstance()->performInstallAction(m_gameIndex);
    }
}
