/*
 * Runs a banner through its show, idle and hide steps, each an optional named animation on one
 * timeline loaded with the banner's scene. The steps are chained by last-frame callbacks: show
 * ends in a looping idle that lasts until hide is called, while display plays idle once and then
 * hides by itself. A step without a usable animation calls its callback at once, so a chain may
 * finish inside the call that began it. Since the timeline has a single callback slot, starting a
 * step replaces the callback of the one before. init has to succeed and the banner needs a parent
 * before it is shown.
 */
#include "commonui/BasicNotification.h"

#include "commonui/SoundsHandler.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

BasicNotification::BasicNotification(const std::string& name) : m_notificationName(name) {}

BasicNotification::~BasicNotification() {
    if (m_timeline != nullptr) {
        // The callbacks point at this banner; the timeline calls copies, so this is safe even
        // from inside one of them.
        m_timeline->clearLastFrameCallback();
        // Pairs with the retain in init; the pointer is null if no timeline was loaded.
        m_timeline->release();
    }
}

bool BasicNotification::init(const std::string& csbFile) {
    if (!engine::Layer::init()) {
        return false;
    }
    m_rootNode = engine::SceneLoader::createNode(csbFile);
    if (m_rootNode == nullptr) {
        engine::log(engine::LogLevel::Error, "BasicNotification", "%s: the banner's scene cannot be loaded",
                    csbFile.c_str());
        return false;
    }
    m_timeline = engine::SceneLoader::createTimeline(csbFile);
    // A missing timeline is no failure: the banner still appears, and its steps merely pass
    // without animation. The extra reference lets later calls use the timeline independently of
    // the node that runs it.
    if (m_timeline != nullptr) {
        m_timeline->retain();
        m_rootNode->runAction(m_timeline);
    }
    setContentSize(m_rootNode->getContentSize());
    addChild(m_rootNode);
    return true;
}

void BasicNotification::alignIntoParentNode(engine::Node* /*parent*/, const engine::Vec2& /*offset*/) {}

// Also guards playStep, which uses the timeline without a null check and therefore may be called
// only after this returned true.
bool BasicNotification::hasUsableAnimation(const std::string& name) const {
    return !name.empty() && m_timeline != nullptr && m_timeline->hasAnimation(name);
}

void BasicNotification::playStep(const std::string& name, bool loop, const std::function<void()>& callback) {
    m_timeline->stop();
    if (callback) {
        m_timeline->setLastFrameCallback(callback);
    } else {
        // Without clearing, the callback of the previous step would fire at the end of this one.
        m_timeline->clearLastFrameCallback();
    }
    m_timeline->play(name, loop);
}

void BasicNotification::playShowAnimation(const std::function<void()>& callback) {
    GAME_ASSERT(static_cast<bool>(callback), "Callback should not be nuln.");
    if (hasUsableAnimation(m_showAnimation)) {
        playStep(m_showAnimation, false, callback);
    } else {
        callback();
    }
}

void BasicNotification::playIdleAnimation(bool loop, const std::function<void()>& callback) {
    if (hasUsableAnimation(m_idleAnimation)) {
        // When looping, the callback belongs to a last frame that comes round again and again;
        // show therefore passes an empty one.
        playStep(m_idleAnimation, loop, callback);
    } else if (callback) {
        callback();
    }
}

void BasicNotification::playHideAnimation(const std::function<void()>& callback) {
    GAME_ASSERT(static_cast<bool>(callback), "Callback should not be nuln.");
    if (hasUsableAnimation(m_hideAnimation)) {
        playStep(m_hideAnimation, false, callback);
    } else {
        callback();
    }
}

void BasicNotification::onShown() {
    // Changed before the event goes out, so that a listener reading the banner sees the new state.
    // Showing and hiding post the same event, with the banner as its data.
    m_isShown = true;
    SoundsHandler::playSfx(m_showSfx, false);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kBadgeEvent, this);
}

void BasicNotification::onHidden() {
    m_isShown = false;
    SoundsHandler::playSfx(m_hideSfx, false);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kBadgeEvent, this);
}

void BasicNotification::setAnimations(const std::string& show, const std::string& idle, const std::string& hide) {
    for (const std::string* name : {&show, &idle, &hide}) {
        // A name missing from the timeline is reported here but still stored; hasUsableAnimation
        // rejects it later, and its step then ends at once.
        ENGINE_SOFT_ASSERT(name->empty() || (m_timeline != nullptr && m_timeline->hasAnimation(*name)),
                           "banner animation '" + *name + "' is not in the timeline");
    }
    m_showAnimation = show;
    m_idleAnimation = idle;
    m_hideAnimation = hide;
}

void BasicNotification::setSfxs(const std::string& show, const std::string& hide) {
    m_showSfx = show;
    m_hideSfx = hide;
}

void BasicNotification::showAtParent(engine::Node* parent, const std::function<void()>& callback,
                                     const engine::Vec2& offset) {
    GAME_ASSERT(parent != nullptr, "Parent shouldn't be null");
    // Parent first, then alignment, then the animation: show asserts a parent, and the banner
    // should be in place before its first frame.
    parent->addChild(this);
    alignIntoParentNode(parent, offset);
    show(callback);
}

void BasicNotification::show(const std::function<void()>& callback) {
    GAME_ASSERT(getParent() != nullptr, "Parent shouldn't be null. call showAtParent before");
    playShowAnimation([this, callback] {
        // The caller's callback may remove the banner, yet idle is started on it afterwards, so a
        // reference is held until the end.
        engine::RefPtr<BasicNotification> keep(this);
        onShown();
        if (callback) {
            callback();
        }
        playIdleAnimation(true, {});
    });
}

void BasicNotification::hide(const std::function<void()>& callback, bool removeWhenHidden) {
    // Without this a show still under way would later mark the hidden banner shown again, post a
    // late "shown" event and start idling.
    if (m_timeline != nullptr) {
        m_timeline->stop();
        m_timeline->clearLastFrameCallback();
    }
    playHideAnimation([this, callback, removeWhenHidden] {
        // The callback may drop the owner's last reference.
        engine::RefPtr<BasicNotification> keep(this);
        // The state and the event come before the caller's callback, which therefore already finds
        // the banner hidden; removal comes last, so the callback can still use the parent.
        onHidden();
        if (callback) {
            callback();
        }
        if (removeWhenHidden) {
            removeFromParent(true);
        }
    });
}

void BasicNotification::displayAtParent(engine::Node* parent, const std::function<void()>& callback,
                                        const engine::Vec2& offset, bool removeWhenHidden) {
    GAME_ASSERT(parent != nullptr, "Parent shouldn't be null");
    parent->addChild(this);
    alignIntoParentNode(parent, offset);
    display(callback, removeWhenHidden);
}

// Here the callback runs after hiding, not after showing as in show. With no animations set,
// everything happens within this call: shown event, hidden event, callback and, if asked for,
// removal.
void BasicNotification::display(const std::function<void()>& callback, bool removeWhenHidden) {
    playShowAnimation([this, callback, removeWhenHidden] {
        engine::RefPtr<BasicNotification> keep(this);
        onShown();
        playIdleAnimation(false, [this, callback, removeWhenHidden] { hide(callback, removeWhenHidden); });
    });
}

void BasicNotification::addTouchesBlocker(engine::Node* node) {
    GAME_ASSERT(node != nullptr && m_rootNode != nullptr, "The touch blocker needs a node of the banner");
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // The listener's closure holds its own reference, so the node stays valid for as long as the
    // listener can be called.
    engine::RefPtr<engine::Node> blocked(node);
    listener->onTouchBegan = [blocked](engine::Touch* touch, engine::Event*) {
        const engine::Node* parent = blocked->getParent();
        if (parent == nullptr) {
            return false;
        }
        // The bounding box is expressed in the parent's space, so the touch is converted there
        // first. Returning true claims the touch, and as the listener swallows touches, those
        // below do not get it; touches outside the box pass on.
        return blocked->getBoundingBox().containsPoint(parent->toNodeSpace(touch->getLocation()));
    };
    // Priority follows the banner's root node, while the given node merely supplies the blocked
    // area.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, m_rootNode);
}
