/*
 * Drives a modal popup through two sequences, show and hide, each a fixed order of virtual hooks
 * around one timeline animation. Each sequence hands its second half as a callback to
 * playShowAnimation or playHideAnimation, so an override of either must call what it was given or
 * the sequence stops there. The sequences share the timeline's last-frame callback, the swallow
 * flag of the upper touch listener and m_isBackButtonEnabled. init and initDefaultAnimations have
 * to come before show, since an empty animation name means that the step completes at once, inside
 * the call.
 */
#include "commonui/BasicPopup.h"

#include <algorithm>

#include "commonui/CommonModuleUtils.h"
#include "commonui/HandleParticleSystem.h"
#include "commonui/ListenerHelpers.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutComponent.h"
#include "commonui/UIChildCaster.h"
#include "services/analytics/ContextLogManager.h"

namespace {

constexpr float kPressedScale = 0.9f;

// The extra retain gives the caller a reference of its own, which is what the popup's listener
// members hold. Claiming each touch is fixed here; whether a claimed touch also stays hidden from
// the listeners below is decided later through setSwallowTouches.
engine::TouchListener* createClaimAllListener() {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->setSwallowTouches(true);
    listener->retain();
    return listener;
}

}  // namespace

BasicPopup::BasicPopup() = default;

BasicPopup::~BasicPopup() {
    // Any of the three may still be null here: the touch listeners exist only after a complete
    // init, the keyboard listener only after a show.
    ListenerHelpers::unregister(*this, m_keyboardListener);
    ListenerHelpers::unregister(*this, m_blockerTouchListener);
    ListenerHelpers::unregister(*this, m_allTouchesSwallowListener);
    if (m_timeline != nullptr) {
        // The timeline may be destroyed after the popup; its callbacks point at this popup.
        // Clearing them is safe even from inside one: the timeline calls copies.
        m_timeline->clearLastFrameCallback();
        m_timeline->clearFrameEventCallback();
        // Pairs with the retain in init.
        m_timeline->release();
        m_timeline = nullptr;
    }
}

bool BasicPopup::init(const std::string& csbFile) {
    if (!engine::Layer::init()) {
        return false;
    }
    setVisible(false);

    m_popupLayer = engine::SceneLoader::createNode(csbFile);
    GAME_ASSERT(m_popupLayer != nullptr, "m_popupLayer should not be null. Maybe file name is incorrect.");
    addChild(m_popupLayer);

    // The scene fills the visible area and is centred in it; its own layout follows the new size.
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    m_popupLayer->setContentSize(visible);
    engine::ui::applyLayout(m_popupLayer);
    // With the anchor in the middle, the position below is the centre of the scene. A visible area
    // of 960 x 560 with its origin at (0, 40) puts it at (480, 320).
    m_popupLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_popupLayer->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);

    m_timeline = engine::SceneLoader::createTimeline(csbFile);
    GAME_ASSERT(m_timeline != nullptr, "m_timeline should not be null. Maybe file name is incorrect.");
    m_timeline->retain();
    // The callback holds a bare pointer to the popup, which is why the destructor has to clear it.
    m_timeline->setFrameEventCallback([this](engine::TimelineEvent* frame) { onFrameEvent(frame); });

    engine::EventDispatcher* dispatcher = getEventDispatcher();
    m_allTouchesSwallowLayer = engine::Layer::create();
    addChild(m_allTouchesSwallowLayer);
    // Starts out swallowing. The first thing to lift that in the normal course is the callback
    // that show passes to playShowAnimation.
    m_allTouchesSwallowListener = createClaimAllListener();
    dispatcher->addEventListenerWithSceneGraphPriority(m_allTouchesSwallowListener, m_allTouchesSwallowLayer);
    m_blockerTouchListener = createClaimAllListener();
    dispatcher->addEventListenerWithSceneGraphPriority(m_blockerTouchListener, this);
    return true;
}

void BasicPopup::onFrameEvent(engine::TimelineEvent* frame) { HandleParticleSystem::onFrameEvent(frame); }

void BasicPopup::playButtonClickSFX() { SoundsHandler::playSfx("btn-click", false); }

void BasicPopup::playPopupAppearSFX() { SoundsHandler::playSfx("Default_PopUpsAppear_Sound", false); }

// The sound manager preloads "Default_PopUpsDisappear_Sound" with its common sounds; the file
// the popups play, and that the game ships, is this one.
void BasicPopup::playPopupDisappearSFX() { SoundsHandler::playSfx("Default_PopUpsDisapear_Sound", false); }

void BasicPopup::playShowAnimation(const std::function<void()>& onShown) {
    GAME_ASSERT(static_cast<bool>(onShown), "Callback should not be nuln.");
    m_isBackButtonEnabled = false;
    // Registered before the empty-name check, so that both paths leave a listener in place. While
    // the flag above is false the key is consumed without closing anything.
    addKeyboardListener();
    if (m_defaultAppearAnimation.empty()) {
        m_isBackButtonEnabled = true;
        onShown();
        return;
    }
    GAME_ASSERT(m_timeline->hasAnimation(m_defaultAppearAnimation), "Invalid m_defaultAppearAnimation name");
    m_timeline->setLastFrameCallback([this, onShown] {
        // Spent once the appear animation ended: a later animation on the timeline (one a
        // derived popup plays, with no idle animation set) must not complete the show again.
        // The timeline runs a copy of this callback, so clearing it here is safe.
        m_timeline->clearLastFrameCallback();
        m_isBackButtonEnabled = true;
        onShown();
    });
    m_timeline->play(m_defaultAppearAnimation, false);
}

void BasicPopup::onShowStarted() {}

void BasicPopup::onShowFinished() {
    if (m_defaultIdleAnimation.empty()) {
        return;  // rests on the appear animation's last frame
    }
    // The idle animation loops, so a last-frame callback left over from an earlier step could run
    // again at each pass. It is cleared before the loop starts.
    m_timeline->stop();
    m_timeline->clearLastFrameCallback();
    m_timeline->play(m_defaultIdleAnimation, true);
}

void BasicPopup::playHideAnimation(const std::function<void()>& finish) {
    // hide has set both locks already; they are repeated for a caller that starts this step
    // directly.
    m_isBackButtonEnabled = false;
    setAllTouchesSwallowed(true);
    GAME_ASSERT(static_cast<bool>(finish), "Callback should not be nuln.");
    if (m_defaultDisappearAnimation.empty()) {
        removeKeyboardListener();
        finish();
        return;
    }
    GAME_ASSERT(m_timeline->hasAnimation(m_defaultDisappearAnimation), "Invalid m_defaultDisappearAnimation name");
    m_timeline->stop();
    // Takes the place of any callback the appear animation still had, so a show cut short by a
    // hide never reports itself finished and never unlocks the touches. The back-key listener goes
    // before finish runs, so the key is free for whatever the caller opens from its callback.
    m_timeline->setLastFrameCallback([this, finish] {
        removeKeyboardListener();
        finish();
    });
    m_timeline->play(m_defaultDisappearAnimation, false);
}

void BasicPopup::onHideStarted() {}

void BasicPopup::onHideFinished() {}

void BasicPopup::onBackButtonPressed() { closePopupImpl(); }

// The back key and the close button both end here, so an override changes both ways of closing.
void BasicPopup::closePopupImpl() {
    playButtonClickSFX();
    hide({});
}

void BasicPopup::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (key != engine::KeyCode::Back) {
        return;
    }
    // Comes before the handler because, without a disappear animation, the handler runs the whole
    // hide sequence and may destroy the popup before it returns.
    event->stopPropagation();
    if (m_isBackButtonEnabled) {
        onBackButtonPressed();
    }
}

void BasicPopup::initDefaultAnimations(const std::string& appear, const std::string& idle,
                                       const std::string& disappear) {
    m_defaultAppearAnimation = appear;
    m_defaultIdleAnimation = idle;
    m_defaultDisappearAnimation = disappear;
}

void BasicPopup::initCloseButton(const engine::Node* parent, const std::string& name) {
    m_btnClose = UIChildCaster::getChildByName<engine::ui::Button>(parent, name);
    GAME_ASSERT(m_btnClose != nullptr, "Button with this name is not found in the layer.");
    m_btnClose->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onBtnCloseClick(sender, type); });
}

void BasicPopup::onBtnCloseClick(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    // The scaling comes first: closePopupImpl can remove the popup before it returns, so no member
    // is used after it.
    CommonModuleUtils::applyTouchEventScale(m_btnClose, type, kPressedScale);
    if (type == engine::ui::Widget::TouchEventType::Ended) {
        closePopupImpl();
    }
}

void BasicPopup::adjustPopupScale() {
    engine::Node* container = RequiredNode::descendant<engine::Node>(m_popupLayer, "centerContainer");
    const engine::Size& content = container->getContentSize();
    // Also keeps the divisions below from dividing by zero.
    if (content.width <= 0 || content.height <= 0) {
        return;  // nothing to fit
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // One factor for both axes keeps the proportions. In a visible area of 960 x 640, content of
    // 1200 x 640 gives min(0.8, 1, 1) = 0.8, while content of 400 x 300 stays at 1.
    container->setScale(std::min({visible.width / content.width, visible.height / content.height, 1.0f}));
}

void BasicPopup::show() {
    setAllTouchesSwallowed(true);
    setVisible(true);
    onShowStarted();
    ContextLogManager::getInstance()->contextRunning(this, false);
    playPopupAppearSFX();
    // Without an appear animation this callback runs inside the call, so onShowFinished is already
    // done when show returns. Touches stay blocked until it runs.
    playShowAnimation([this] {
        setAllTouchesSwallowed(false);
        onShowFinished();
    });
}

void BasicPopup::showPopup(engine::Node* parent) {
    GAME_ASSERT(parent != nullptr, "Parent can't be null");
    // The parent now holds a reference to the popup; the end of hide gives it up again through
    // removeFromParent.
    parent->addChild(this);
    show();
}

void BasicPopup::hide(const std::function<void()>& onHidden) {
    // Both locks are set here and not left to playHideAnimation, because an override may put off
    // the base step, as CollectPopup does for its reward flight. Without them a second tap or back
    // key in that gap would start another hide.
    m_isBackButtonEnabled = false;
    setAllTouchesSwallowed(true);
    onHideStarted();
    playPopupDisappearSFX();
    playHideAnimation([this, onHidden] {
        // The caller's callback may drop the popup's last outside reference.
        engine::RefPtr<BasicPopup> keep(this);
        ContextLogManager::getInstance()->contextClosed(this, false);
        // closePopupImpl passes an empty function, and calling an empty std::function throws.
        if (onHidden) {
            onHidden();
        }
        // Needed when an override of playHideAnimation calls finish without going through the base
        // step that removes the listener.
        removeKeyboardListener();
        onHideFinished();
        // Last, so that the caller's callback and onHideFinished still find the popup in its
        // parent. It may be destroyed as soon as the local reference goes out of scope.
        removeFromParent(true);
    });
}

void BasicPopup::disableAllTouches() { setAllTouchesSwallowed(true); }

void BasicPopup::enableAllTouches() { setAllTouchesSwallowed(false); }

// A plain switch, not a counter: the latest call wins. The end of the appear animation therefore
// also undoes a disableAllTouches made while it was running. The listener is null until init has
// created it.
void BasicPopup::setAllTouchesSwallowed(bool swallowed) {
    if (m_allTouchesSwallowListener != nullptr) {
        m_allTouchesSwallowListener->setSwallowTouches(swallowed);
    }
}

void BasicPopup::addKeyboardListener() {
    removeKeyboardListener();  // one back-key listener, also when shown again
    m_keyboardListener = ListenerHelpers::registerBackKeyListener(*getEventDispatcher(), this);
}

void BasicPopup::removeKeyboardListener() { ListenerHelpers::unregister(*this, m_keyboardListener); }

// From then on, touches that the popup's own widgets leave alone can reach what lies behind it.
void BasicPopup::removeBlockerTouchListener() { ListenerHelpers::unregister(*this, m_blockerTouchListener); }

void BasicPopup::removeAllTouchesSwallowListener() { ListenerHelpers::unregister(*this, m_allTouchesSwallowListener); }
