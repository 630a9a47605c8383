/*
 * Builds the waiting overlay and keeps its input listeners in step with its time in the scene.
 * create runs the constructor, init and addLoading in that order; the back-key listener is
 * requested during construction, the touch listener only in onEnter. onEnter checks both again, so
 * the overlay can leave the scene and come back. The close button and the back key both end in
 * m_closeCallback.
 */
#include "commonui/CommonLoadingLayer.h"

#include <new>

#include "commonui/ListenerHelpers.h"
#include "commonui/NodeCreation.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "services/analytics/ContextLogManager.h"

CommonLoadingLayer* CommonLoadingLayer::create(const engine::Color4B& colour, const std::function<void()>& onClose) {
    engine::RefPtr<CommonLoadingLayer> layer = NodeCreation::adopt(new (std::nothrow) CommonLoadingLayer(onClose));
    if (!layer || !layer->init(colour)) {
        return nullptr;
    }
    // Children are added only after init has succeeded, so a failed layer never loads the sheet or
    // schedules the close button.
    layer->addLoading();
    return NodeCreation::autoreleased(layer);
}

CommonLoadingLayer::CommonLoadingLayer(const std::function<void()>& onClose) : m_closeCallback(onClose) {
    addBackButtonListner();
}

CommonLoadingLayer::~CommonLoadingLayer() {
    ListenerHelpers::unregister(*this, m_keyboardListener);
    ListenerHelpers::unregister(*this, m_touchListener);
}

void CommonLoadingLayer::addBackButtonListner() {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    if (dispatcher == nullptr) {
        return;
    }
    // The earlier listener goes first; otherwise a second call would overwrite the pointer while
    // the old listener might still be registered.
    ListenerHelpers::unregister(*this, m_keyboardListener);
    m_keyboardListener = ListenerHelpers::registerBackKeyListener(*dispatcher, this);
}

void CommonLoadingLayer::addLoading() {
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile(kSpriteSheet);

    m_spinner = engine::Sprite::createFromFrameName(kSpinnerFrame);
    if (m_spinner == nullptr) {
        // The sheet's own load already said why; the overlay still blocks and can be closed.
        engine::log(engine::LogLevel::Error, "CommonLoadingLayer", "%s: no frame %s; the spinner stays empty",
                    kSpriteSheet, kSpinnerFrame);
        // The empty sprite keeps m_spinner non-null, which the position, action and addChild calls
        // below rely on.
        m_spinner = engine::Sprite::create();
    }
    m_spinner->setPosition(size.width / 2, size.height / 2);
    m_spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinnerTurnSeconds, 360.0f)));
    addChild(m_spinner);

    // Without a callback m_closeButton stays null, which is why showCloseButton tests it.
    if (!m_closeCallback) {
        return;
    }
    m_closeButton = engine::ui::Button::create(kCloseButtonFrame, kCloseButtonFrame, kCloseButtonFrame,
                                               engine::ui::ResourceType::Frame);
    const engine::Size& button = m_closeButton->getContentSize();
    // Half a button in from the right and top edges: on a 1000 wide window an 80 wide button gets
    // x = 960.
    m_closeButton->setPosition(size.width - button.width / 2, size.height - button.height / 2);
    m_closeButton->setVisible(false);
    m_closeButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { closeButtonPressed(sender, type); });
    addChild(m_closeButton);
    // The button already exists but is hidden; this delayed step only makes it visible.
    runAction(engine::Sequence::create(engine::Delay::create(kCloseButtonDelaySeconds),
                                       engine::CallFunction::create([this] { showCloseButton(); })));
}

void CommonLoadingLayer::onEnter() {
    engine::LayerColor::onEnter();
    // A cleaned-up overlay that is shown again registers its listeners anew.
    if (m_keyboardListener == nullptr || !m_keyboardListener->isRegistered()) {
        addBackButtonListner();
    }
    if (m_touchListener == nullptr || !m_touchListener->isRegistered()) {
        // Lets go of a listener that is no longer registered before its pointer is replaced. The
        // keyboard branch gets the same from addBackButtonListner.
        ListenerHelpers::unregister(*this, m_touchListener);
        m_touchListener = ListenerHelpers::registerSwallowingTouchListener(*getEventDispatcher(), this);
    }
    ContextLogManager::getInstance()->contextRunning(this, false);
}

void CommonLoadingLayer::onExit() {
    engine::LayerColor::onExit();
    ContextLogManager::getInstance()->contextClosed(this, false);
}

bool CommonLoadingLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) { return true; }

void CommonLoadingLayer::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    // While the flag is off, which is the default, the key is neither handled nor stopped, so it
    // can still reach other listeners.
    if (key != engine::KeyCode::Back || !m_isBackKeyEnabled) {
        return;
    }
    if (m_closeCallback) {
        // A copy: the callback usually removes, and so destroys, this overlay.
        const std::function<void()> callback = m_closeCallback;
        callback();
    } else {
        event->stopPropagation();
    }
}

void CommonLoadingLayer::showCloseButton() {
    if (m_closeButton != nullptr) {
        m_closeButton->setVisible(true);
    }
}

void CommonLoadingLayer::closeButtonPressed(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType eventType) {
    if (eventType == engine::ui::Widget::TouchEventType::Ended && m_closeCallback) {
        // Copied for the same reason as in onKeyReleased: if the overlay is destroyed during the
        // call, m_closeCallback goes with it, but the local function object lives on until the
        // call returns.
        const std::function<void()> callback = m_closeCallback;
        callback();
    }
}
