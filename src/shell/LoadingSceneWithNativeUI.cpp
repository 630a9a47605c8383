/*
 * Hands the loading display over to the Java side through bridge messages. During init the scene
 * works out where its placeholder lies in the GL view and hides the engine-drawn display. Entering
 * sends that rectangle and schedules the load callback, progress updates send a single number, and
 * leaving asks for removal. The rectangle is measured once, so init must have succeeded before the
 * scene is entered.
 */
#include "shell/LoadingSceneWithNativeUI.h"

#include <new>
#include <utility>

#include "commonui/NodeCreation.h"
#include "commonui/UIChildCaster.h"
#include "core/EventNames.h"
#include "core/ModuleNames.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Value.h"
#include "engine/ui/Layout.h"
#include "services/bridge/NDKHelper.h"

LoadingSceneWithNativeUI* LoadingSceneWithNativeUI::create(engine::Node* levelImageNode,
                                                           std::function<void()> loadCallback,
                                                           std::function<void()> closeCallback) {
    GAME_ASSERT(levelImageNode != nullptr, "displayImagePath cannot be a blank string");
    engine::RefPtr<LoadingSceneWithNativeUI> scene =
        NodeCreation::adopt(new (std::nothrow) LoadingSceneWithNativeUI(std::move(closeCallback)));
    // The nothrow new turns a failed allocation into null, so both that and a failed init end as a
    // null result for the caller.
    if (!scene || !scene->init(levelImageNode, std::move(loadCallback))) {
        return nullptr;
    }
    return NodeCreation::autoreleased(scene);
}

LoadingSceneWithNativeUI::LoadingSceneWithNativeUI(std::function<void()> closeCallback)
    : LoadingScene(std::move(closeCallback)) {}

bool LoadingSceneWithNativeUI::init(engine::Node* levelImageNode, std::function<void()> loadCallback) {
    // The base goes first: the container and loading node used below are its members.
    if (!LoadingScene::init(levelImageNode)) {
        return false;
    }
    m_loadCallback = std::move(loadCallback);
    auto* placeholder = UIChildCaster::getChildByName<engine::ui::Layout>(m_centerContainer, "nativePlaceHolder");
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    if (placeholder == nullptr || view == nullptr) {
        return false;
    }
    m_frameSize = view->getFrameSize();
    const engine::Size visible = director->getVisibleSize();
    const float scale = director->getContentScaleFactor();
    // The placeholder is looked up inside the container, so its position is relative and the
    // container's own must be added.
    const engine::Vec2 place = m_centerContainer->getPosition() + placeholder->getPosition();
    // The ratio of frame to visible size converts the position: with a frame 1920 wide, a visible
    // width of 960 and place.x at 300, this gives 1920 / 960 * 300 = 600.
    m_nativeX = m_frameSize.width / visible.width * place.x;
    m_nativeY = m_frameSize.height / visible.height * place.y;
    const engine::Size& size = placeholder->getContentSize();
    m_nativeSize = engine::Size(size.width * scale, size.height * scale);
    // The Java part shows the progress instead.
    m_loadingNode->setVisible(false);
    return true;
}

void LoadingSceneWithNativeUI::onEnter() {
    LoadingScene::onEnter();
    engine::ValueMap place{
        {"xPos", engine::Value(truncateToInt(m_nativeX))},
        {"yPos", engine::Value(truncateToInt(m_nativeY))},
        {"width", engine::Value(truncateToInt(m_nativeSize.width))},
        {"height", engine::Value(truncateToInt(m_nativeSize.height))},
        {"screenWidth", engine::Value(truncateToInt(m_frameSize.width))},
        {"screenHeight", engine::Value(truncateToInt(m_frameSize.height))},
    };
    sendMessageWithParams("showLoadingUI", engine::Value(std::move(place)), ModuleNames::COMMON_MODULE);
    // The show message has gone out by now, and the load work waits for the scheduler instead of
    // running inside onEnter.
    scheduleOnce([this](float dt) { executeLoadCallback(dt); }, 0, "executeLoadCallback");
}

void LoadingSceneWithNativeUI::onExit() {
    LoadingScene::onExit();
    sendMessageWithParams("removeLoadingUI", engine::Value(), ModuleNames::COMMON_MODULE);
}

void LoadingSceneWithNativeUI::setProgress(float percentage) {
    // Truncation drops the fraction: 99.9 is sent as 99, so 100 appears only once it is reached.
    engine::ValueMap progress{{"progress", engine::Value(truncateToInt(percentage))}};
    sendMessageWithParams("setLoadingUIProgress", engine::Value(std::move(progress)), ModuleNames::COMMON_MODULE);
}

void LoadingSceneWithNativeUI::executeLoadCallback(float /*dt*/) {
    // Calling an empty std::function throws, so a scene created without a load callback skips the
    // call.
    if (m_loadCallback) {
        m_loadCallback();
    }
}

void LoadingSceneWithNativeUI::openMainMenuScene() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EventNames::OPEN_MAIN_MENU_SCENE,
                                                                               nullptr);
}
