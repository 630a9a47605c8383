/*
 * Loads an editor scene, centres it and runs its timeline, leaving derived layers to choose which
 * animation to play. Timeline events arrive through the virtual onFrameEvent(), so an override
 * sees them first and has to call the base to keep particle handling. A derived layer ends itself
 * through animationEndCallback().
 */
#include "commonui/celebrations/AnimationBaseLayer.h"

#include <algorithm>

#include "commonui/HandleParticleSystem.h"
#include "commonui/ListenerHelpers.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/LayoutComponent.h"

// Covers a layer that goes away without onExit(), for instance after a failed init, since init
// registers the listener before it can fail.
AnimationBaseLayer::~AnimationBaseLayer() { ListenerHelpers::unregister(*this, m_touchListener); }

bool AnimationBaseLayer::init(const std::string& csbFile) {
    if (!engine::Layer::init()) {
        return false;
    }
    addTouchEventListener();

    m_baseLayer = engine::SceneLoader::createNode(csbFile);
    GAME_ASSERT(m_baseLayer != nullptr, "popupLayer should not be null. Maybe file name is incorrect.");
    addChild(m_baseLayer);
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    // The size is set before the layout is applied, so that the children are arranged for the
    // visible area and not for the size in the editor file.
    m_baseLayer->setContentSize(visible);
    engine::ui::applyLayout(m_baseLayer);
    m_baseLayer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // With the anchor in the middle, the position is the centre of the visible area: origin (0, 0)
    // and size 800 x 600 give (400, 300).
    m_baseLayer->setPosition(director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2));

    m_timeline = engine::SceneLoader::createTimeline(csbFile);
    if (m_timeline == nullptr) {
        return false;  // the loader has named the file
    }
    m_baseLayer->runAction(m_timeline);
    m_timeline->setFrameEventCallback([this](engine::TimelineEvent* frame) { onFrameEvent(frame); });
    return true;
}

void AnimationBaseLayer::addTouchEventListener() {
    m_touchListener = ListenerHelpers::registerSwallowingTouchListener(*getEventDispatcher(), this);
}

void AnimationBaseLayer::onExit() {
    ListenerHelpers::unregister(*this, m_touchListener);
    engine::Layer::onExit();
}

bool AnimationBaseLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) { return true; }

void AnimationBaseLayer::onFrameEvent(engine::TimelineEvent* frame) { HandleParticleSystem::onFrameEvent(frame); }

void AnimationBaseLayer::adjustScale(const std::string& childName) {
    engine::Node* child = UIChildCaster::findChildByNameRecursively<engine::Node>(m_baseLayer, childName);
    if (child == nullptr) {
        return;  // reported by the lookup
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size size = child->getContentSize();
    // One factor for both axes keeps the proportions: a 1000 x 600 node in an 800 x 600 area gets
    // min(0.8, 1, 1) = 0.8. It replaces any scale the node had.
    child->setScale(std::min({visible.width / size.width, visible.height / size.height, 1.0f}));
}

void AnimationBaseLayer::animationEndCallback() {
    // The caller's callback may drop the last other reference to this layer.
    engine::RefPtr<AnimationBaseLayer> keep(this);
    if (m_onAnimationEnd) {
        m_onAnimationEnd();
    }
    removeFromParent(true);
}

void AnimationBaseLayer::playSound(const std::string& name) const {
    if (m_playSounds) {
        SoundsHandler::playSfx(name);
    }
}
