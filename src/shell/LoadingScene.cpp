/*
 * Builds the common part of a loading screen and lets the player give up on a load. A subclass
 * calls init first; it loads the editor scene, centres its container, hangs the supplied image in
 * its slot and, when there is a callback, prepares a hidden close button that a timed action
 * reveals. The m_closeButton pointer doubles as the one-shot state: a touch release clears it,
 * after which both the press handler and the delayed reveal do nothing.
 */
#include "shell/LoadingScene.h"

#include <cmath>
#include <limits>
#include <utility>

#include "commonui/UIChildCaster.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/editor/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutComponent.h"

LoadingScene::LoadingScene(std::function<void()> closeCallback) : m_closeCallback(std::move(closeCallback)) {}

// A false return can leave the scene half built, with the root already attached, so the caller has
// to discard it. The image node is attached only once both required child nodes are found.
bool LoadingScene::init(engine::Node* levelImageNode) {
    if (!engine::Scene::init()) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 visibleOrigin = director->getVisibleOrigin();
    const engine::Size visibleSize = director->getVisibleSize();

    m_rootNode = engine::SceneLoader::createNode(kSceneFile);
    if (m_rootNode == nullptr) {
        engine::log(engine::LogLevel::Error, "LoadingScene", "%s cannot be loaded", kSceneFile);
        return false;
    }
    addChild(m_rootNode);
    m_rootNode->setContentSize(visibleSize);
    engine::ui::applyLayout(m_rootNode);

    m_centerContainer = UIChildCaster::getChildByName<engine::Node>(m_rootNode, "centerContainer");
    if (m_centerContainer == nullptr) {
        return false;
    }
    m_centerContainer->setPosition(visibleOrigin + engine::Vec2(visibleSize.width * 0.5f, visibleSize.height * 0.5f));
    m_loadingNode = UIChildCaster::getChildByName<engine::Node>(m_centerContainer, "loadingNode");
    engine::Node* imageSlot = UIChildCaster::getChildByName<engine::Node>(m_centerContainer, "levelButtonNode");
    if (m_loadingNode == nullptr || imageSlot == nullptr) {
        return false;
    }
    imageSlot->addChild(levelImageNode);

    if (!m_closeCallback) {
        // No close button: "btnClose" keeps whatever state the editor gave it.
        return true;
    }
    m_closeButton = UIChildCaster::getChildByName<engine::ui::Button>(m_rootNode, "btnClose");
    if (m_closeButton == nullptr) {
        return false;
    }
    m_closeButton->setVisible(false);
    m_closeButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { closeButtonPressed(sender, type); });
    const engine::Size& buttonSize = m_closeButton->getContentSize();
    // Half the button's size in from the right and top edges puts a centre-anchored button flush
    // in the corner: with a visible width of 1000 and a button 80 wide, x is 960.
    m_closeButton->setPosition(visibleSize.width - buttonSize.width * 0.5f,
                               visibleSize.height - buttonSize.height * 0.5f);
    runAction(engine::Sequence::create(engine::Delay::create(kCloseButtonDelaySeconds),
                                       engine::CallFunction::create([this] { showCloseButton(); })));
    return true;
}

void LoadingScene::closeButtonPressed(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::Ended || m_closeButton == nullptr) {
        return;
    }
    // Marked pressed before the callback runs, so a callback that presses again (or replaces
    // the scene) cannot run it twice; the copy stays valid whatever the callback does to us.
    m_closeButton = nullptr;
    const std::function<void()> callback = m_closeCallback;
    callback();
}

void LoadingScene::showCloseButton() {
    // The pointer can already be null when the delay ends, since closeButtonPressed is public and
    // may run before the button is shown.
    if (m_closeButton != nullptr) {
        m_closeButton->setVisible(true);
    }
}

int LoadingScene::truncateToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Compared in double, which holds both int limits exactly, whereas float would round
    // 2147483647 up to 2147483648. 99.9 gives 99 and -0.5 gives 0.
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(truncated);
}
