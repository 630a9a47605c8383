#include "engine/scene/Node.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShaderProgram.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = static_cast<float>(std::numbers::pi / 180.0);

// The Director owns the scheduler, the action manager and the event dispatcher; every node
// reaches them through these few functions.
namespace services {

// Giving a node work (actions, timers) reaches the Director as usual; taking work away never
// creates one, since nodes also die and clean up during teardown, after the Director is gone.
enum class Need { Existing, Create };
Director* director(Need need = Need::Existing) {
    return need == Need::Create ? Director::getInstance() : Director::existingInstance();
}
ActionManager* actionManager(Need need = Need::Existing) {
    Director* d = director(need);
    return d != nullptr ? d->getActionManager() : nullptr;
}
Scheduler* scheduler(Need need = Need::Existing) {
    Director* d = director(need);
    return d != nullptr ? d->getScheduler() : nullptr;
}
EventDispatcher* eventDispatcher() {
    Director* d = director();
    return d != nullptr ? d->getEventDispatcher() : nullptr;
}
void assertMainThread(const char* where) {
    Director* d = director();
    GAME_ASSERT(d == nullptr || d->isMainThread(), std::string(where) + " outside the main thread");
}

// A node is a Ref target of the scheduler, which holds it for the duration of each of its calls:
// a callback may remove and release it.
void schedule(Node* node, SchedulerCallback cb, float interval, unsigned repeat, float delay, bool paused,
              const std::string& key) {
    if (Scheduler* s = scheduler(Need::Create)) {
        s->schedule(std::move(cb), node, interval, repeat, delay, paused, key);
    }
}
void scheduleUpdate(Node* node, int priority, bool paused) {
    if (Scheduler* s = scheduler(Need::Create)) {
        s->scheduleOwnUpdate(node, priority, paused);
    }
}
void unscheduleUpdate(Node* node) {
    if (Scheduler* s = scheduler()) s->unscheduleUpdate(node);
}
void unschedule(Node* node, const std::string& key) {
    if (Scheduler* s = scheduler()) s->unschedule(key, node);
}
bool isScheduled(const Node* node, const std::string& key) {
    Scheduler* s = scheduler();
    return s != nullptr && s->isScheduled(key, node);
}
void unscheduleAll(Node* node) {
    if (Scheduler* s = scheduler()) s->unscheduleAllForTarget(node);
}
// A node leaving or entering the running tree pauses or resumes all its work at once: one
// look-up of the Director for the three owners (tiles come and go by the thousand), and only the
// owners that may hold something of the node's. The scheduler is always asked: it also takes
// targets it knows only by address.
void setTargetPaused(Node* node, bool paused, bool actions, bool listeners) {
    if (Director* d = director()) {
        if (ActionManager* m = d->getActionManager(); m != nullptr && actions) {
            paused ? m->pauseTarget(node) : m->resumeTarget(node);
        }
        if (Scheduler* s = d->getScheduler()) {
            paused ? s->pauseTarget(node) : s->resumeTarget(node);
        }
        if (EventDispatcher* e = d->getEventDispatcher(); e != nullptr && listeners) {
            paused ? e->pauseEventListenersForTarget(node) : e->resumeEventListenersForTarget(node);
        }
    }
}
// The node's actions, timers and listeners dropped, from the owners asked.
void dropAll(Node* node, bool actions, bool timers, bool listeners) {
    if (Director* d = director()) {
        if (ActionManager* m = d->getActionManager(); m != nullptr && actions) m->removeAllActionsFromTarget(node);
        if (Scheduler* s = d->getScheduler(); s != nullptr && timers) s->unscheduleAllForTarget(node);
        if (EventDispatcher* e = d->getEventDispatcher(); e != nullptr && listeners) {
            e->removeEventListenersForTarget(node);
        }
    }
}

}  // namespace services

uint8_t scaled(uint8_t own, uint8_t parent) { return static_cast<uint8_t>(unsigned{own} * unsigned{parent} / 255u); }
Color3B scaled(const Color3B& own, const Color3B& parent) {
    return Color3B(scaled(own.r, parent.r), scaled(own.g, parent.g), scaled(own.b, parent.b));
}
// What a child of `parent` scales its own opacity and colour by.
uint8_t opacityGivenBy(const Node* parent) {
    return parent != nullptr && parent->isCascadeOpacity() ? parent->getDisplayedOpacity() : 255;
}
Color3B colorGivenBy(const Node* parent) {
    return parent != nullptr && parent->isCascadeColor() ? parent->getDisplayedColor() : Color3B::WHITE;
}

std::vector<RefPtr<Node>> snapshot(const RefVector<Node>& children) {
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

}  // namespace

Node::Node() = default;

// Its timers go as the Ref itself ends: every scheduler hears of each dying Ref, whatever address
// it was handed the target by. Actions and listeners are dropped here, where there may be any.
Node::~Node() {
    const bool actions = std::exchange(m_mayHoldActions, false);
    const bool listeners = std::exchange(m_mayHoldListeners, false);
    if (actions || listeners) {
        services::dropAll(this, actions, false, listeners);
    }
    // Children that die with it count their own names as they go; those held elsewhere outlive
    // it outside its tree, with their subtrees.
    changedName(m_name);
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        if (child->getReferenceCount() > 1) {
            changedNamesBelow(child);
        }
    }
    m_children.clear();
    changedTree();
    for (Component* component : m_components) {
        component->m_owner = nullptr;
    }
}

bool Node::init() { return true; }

void Node::changedNamesBelow(const Node* node) {
    changedName(node->m_name);
    for (const Node* child : node->m_children) {
        changedNamesBelow(child);
    }
}

// ---- tree ----

void Node::addChild(Node* child) {
    GAME_ASSERT(child != nullptr, "Node::addChild: child must not be null");
    addChild(child, child->getLocalZOrder(), child->getName());
}

void Node::addChild(Node* child, int localZOrder) {
    GAME_ASSERT(child != nullptr, "Node::addChild: child must not be null");
    addChild(child, localZOrder, child->getName());
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    validateNewChild(child);
    child->m_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    validateNewChild(child);
    if (&name != &child->m_name && child->m_name != name) {
        changedName(child->m_name);
        child->m_name = name;
    }
    insertChild(child, localZOrder);
}

void Node::validateNewChild(const Node* child) const {
    services::assertMainThread("Node::addChild");
    GAME_ASSERT(child != nullptr, "Node::addChild: child must not be null");
    GAME_ASSERT(child->m_parent == nullptr, "Node::addChild: child already has a parent");
    for (const Node* ancestor = this; ancestor != nullptr; ancestor = ancestor->m_parent) {
        GAME_ASSERT(ancestor != child, "Node::addChild: a node cannot be added to itself or to its descendant");
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    child->m_localZOrder = localZOrder;
    m_children.pushBack(child);
    child->m_parent = this;
    changedTree();
    changedNamesBelow(child);
    child->refreshDisplayedFromParent();
    if (m_running) {
        RefPtr<Node> keep(child);
        child->onEnter();
        if (child->m_running) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->m_parent != this) {
        return;
    }
    long index = m_children.getIndex(child);
    if (index >= 0) {
        detachChild(child, static_cast<size_t>(index), cleanup);
    }
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    RefPtr<Node> keep(child);
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // Exit callbacks may have changed the child list; find the child again.
    if (child->m_parent != this) {
        return;
    }
    long current = m_children.getIndex(child);
    if (current >= 0) {
        index = static_cast<size_t>(current);
        child->m_parent = nullptr;
        m_children.erase(index);
        changedTree();
        changedNamesBelow(child);
        child->refreshDisplayedFromParent();
    }
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent != nullptr) {
        m_parent->removeChild(this, cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<RefPtr<Node>> children = snapshot(m_children);
    for (const RefPtr<Node>& child : children) {
        if (m_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
    }
    for (const RefPtr<Node>& child : children) {
        if (child->m_parent == this) {
            child->m_parent = nullptr;
            m_children.erase(child.get());
            changedTree();
            changedNamesBelow(child.get());
            child->refreshDisplayedFromParent();
        }
    }
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children) {
        if (child->m_name == name) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    if (tag == kInvalidTag) {
        return nullptr;
    }
    for (Node* child : m_children) {
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child != nullptr && child->m_parent == this) {
        child->m_localZOrder = localZOrder;
    }
}

// ---- geometry ----

void Node::setPosition(const Vec2& position) { m_position = position; }

void Node::setAnchorPoint(const Vec2& anchor) { m_anchorPoint = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
    const Size& size = getContentSize();
    return {m_anchorPoint.x * size.width, m_anchorPoint.y * size.height};
}

void Node::setContentSize(const Size& size) { m_contentSize = size; }

const Size& Node::getContentSize() const { return m_contentSize; }

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
}

void Node::setScaleX(float scaleX) { m_scaleX = scaleX; }

void Node::setScaleY(float scaleY) { m_scaleY = scaleY; }

void Node::setRotation(float degrees) {
    m_rotationSkewX = degrees;
    m_rotationSkewY = degrees;
}

AffineTransform Node::getNodeToParentTransform() const {
    // M = R · K · S; clockwise rotation, so the local x axis turns towards −y.
    const float rx = m_rotationSkewX * kDegreesToRadians;
    const float ry = m_rotationSkewY * kDegreesToRadians;
    const AffineTransform rotation(std::cos(ry), -std::sin(ry), std::sin(rx), std::cos(rx), 0, 0);
    const AffineTransform skew(1, std::tan(m_skewY * kDegreesToRadians), std::tan(m_skewX * kDegreesToRadians), 1, 0,
                               0);
    const AffineTransform scale(m_scaleX, 0, 0, m_scaleY, 0, 0);
    // Without rotation or skew the matrix is the scale alone, exactly.
    AffineTransform m = scale;
    if (m_rotationSkewX != 0 || m_rotationSkewY != 0 || m_skewX != 0 || m_skewY != 0) {
        m = rotation * skew * scale;
    }
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 mappedAnchor(m.a * anchor.x + m.c * anchor.y, m.b * anchor.x + m.d * anchor.y);
    Vec2 translation = m_position - mappedAnchor;
    if (m_ignoreAnchorPointForPosition) {
        translation += anchor;
    }
    m.tx = translation.x;
    m.ty = translation.y;
    return m;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p != nullptr; p = p->m_parent) {
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::toWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::toNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::getWorldPosition() const { return m_parent != nullptr ? m_parent->toWorldSpace(m_position) : m_position; }

Vec2 Node::touchToNodeSpace(const Touch* touch) const {
    return touch != nullptr ? toNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
    const Size& size = getContentSize();
    return getNodeToParentTransform().apply(Rect(0, 0, size.width, size.height));
}

// ---- look ----

void Node::setVisible(bool visible) { m_visible = visible; }

// Opacity and colour are shown independently of each other: a change of one walks the subtree
// for that one only (timelines fade nodes every frame).
// Every child's shown value follows from its parent's whenever either changes, so a node that
// keeps its own value and shows what it would show anew leaves its whole subtree as it is (a
// timeline sets its held key every frame).
void Node::setOpacity(uint8_t opacity) {
    const uint8_t parentOpacity = opacityGivenBy(m_parent);
    if (opacity == m_opacity && m_displayedOpacity == scaled(opacity, parentOpacity)) {
        return;
    }
    m_opacity = opacity;
    updateDisplayedOpacity(parentOpacity);
}

void Node::setColor(const Color3B& color) {
    const Color3B parentColor = colorGivenBy(m_parent);
    if (color == m_color && m_displayedColor == scaled(color, parentColor)) {
        return;
    }
    m_color = color;
    updateDisplayedColor(parentColor);
}

// The flag changes what the children are given, not what this node shows: the subtree is walked.
void Node::setCascadeOpacity(bool cascade) {
    m_cascadeOpacity = cascade;
    updateDisplayedOpacity(opacityGivenBy(m_parent));
    updateDisplayedColor(colorGivenBy(m_parent));
}

void Node::setCascadeColor(bool cascade) {
    m_cascadeColor = cascade;
    setCascadeOpacity(m_cascadeOpacity);  // the same walk
}

// On a new parent or none: a node that shows what it would show anew leaves its subtree as it is
// (see setOpacity). Reel tiles come and go by the thousand, showing the same.
void Node::refreshDisplayedFromParent() {
    const uint8_t parentOpacity = opacityGivenBy(m_parent);
    if (m_displayedOpacity != scaled(m_opacity, parentOpacity)) {
        updateDisplayedOpacity(parentOpacity);
    }
    const Color3B parentColor = colorGivenBy(m_parent);
    if (m_displayedColor != scaled(m_color, parentColor)) {
        updateDisplayedColor(parentColor);
    }
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    m_displayedOpacity = scaled(m_opacity, parentOpacity);
    for (Node* child : m_children) {
        child->updateDisplayedOpacity(opacityGivenBy(this));
    }
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    m_displayedColor = scaled(m_color, parentColor);
    for (Node* child : m_children) {
        child->updateDisplayedColor(colorGivenBy(this));
    }
}

void Node::setShaderProgram(ShaderProgram* program) { m_shaderProgram = program; }

ShaderProgram* Node::getShaderProgram() const { return m_shaderProgram.get(); }

// ---- life cycle ----

void Node::onEnter() {
    if (!m_children.empty()) {
        for (const RefPtr<Node>& child : snapshot(m_children)) {
            child->onEnter();
        }
    }
    m_paused = false;
    m_running = true;
    resumeWork();
}

// A leaf (most reel tiles) takes no snapshot of its empty child list.
void Node::onEnterTransitionDidFinish() {
    if (m_children.empty()) {
        return;
    }
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    if (m_children.empty()) {
        return;
    }
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    pauseWork();
    m_running = false;
    if (m_children.empty()) {
        return;
    }
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        child->onExit();
    }
}

void Node::cleanup() {
    dropWork();
    if (m_children.empty()) {
        return;
    }
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        child->cleanup();
    }
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->m_parent != nullptr) {
        root = root->m_parent;
    }
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::pause() {
    m_paused = true;
    pauseWork();
}

void Node::resume() {
    m_paused = false;
    if (m_running) {
        resumeWork();
    }
}

void Node::pauseWork() { services::setTargetPaused(this, true, m_mayHoldActions, m_mayHoldListeners); }

void Node::resumeWork() { services::setTargetPaused(this, false, m_mayHoldActions, m_mayHoldListeners); }

// The marks are cleared first: a stopped action may run code that gives the node new work,
// which marks it again.
void Node::dropWork() {
    const bool actions = std::exchange(m_mayHoldActions, false);
    const bool listeners = std::exchange(m_mayHoldListeners, false);
    services::dropAll(this, actions, true, listeners);
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    services::assertMainThread("Node::runAction");
    GAME_ASSERT(action != nullptr, "Node::runAction: action must not be null");
    if (ActionManager* actions = services::actionManager(services::Need::Create)) {
        actions->addAction(action, this, isWorkPaused());
    }
    return action;
}

void Node::stopAction(Action* action) {
    if (ActionManager* actions = services::actionManager()) {
        actions->removeAction(action);
    }
}

void Node::stopAllActions() {
    if (ActionManager* actions = services::actionManager()) {
        actions->removeAllActionsFromTarget(this);
    }
}

void Node::stopActionByTag(int tag) {
    if (ActionManager* actions = services::actionManager()) {
        actions->removeActionByTag(tag, this);
    }
}

void Node::stopAllActionsByTag(int tag) {
    if (ActionManager* actions = services::actionManager()) {
        actions->removeAllActionsByTag(tag, this);
    }
}

Action* Node::getActionByTag(int tag) const {
    ActionManager* actions = services::actionManager();
    return actions != nullptr ? actions->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    ActionManager* actions = services::actionManager();
    return actions != nullptr ? actions->getNumberOfRunningActionsInTarget(this) : 0;
}

// ---- scheduling ----

void Node::update(float) {}

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    services::scheduleUpdate(this, priority, isWorkPaused());
}

void Node::unscheduleUpdate() { services::unscheduleUpdate(this); }

void Node::schedule(SchedulerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    services::schedule(this, std::move(callback), interval, repeat, delay, isWorkPaused(), key);
}

void Node::schedule(SchedulerCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.0f, key);
}

void Node::scheduleOnce(SchedulerCallback callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { services::unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return services::isScheduled(this, key); }

void Node::unscheduleAllCallbacks() { services::unscheduleAll(this); }

// ---- components ----

void Node::addComponent(Component* component) {
    GAME_ASSERT(component != nullptr, "Node::addComponent: component must not be null");
    GAME_ASSERT(component->m_owner == nullptr, "Node::addComponent: component already has an owner");
    m_components.pushBack(component);
    component->m_owner = this;
    component->onAdd();
}

Component* Node::getComponent(const std::string& name) const {
    for (Component* component : m_components) {
        if (component->getName() == name) {
            return component;
        }
    }
    return nullptr;
}

void Node::removeComponent(const std::string& name) {
    Component* component = getComponent(name);
    if (component == nullptr) {
        return;
    }
    RefPtr<Component> keep(component);
    component->onRemove();
    component->m_owner = nullptr;
    m_components.erase(component);
}

EditorInfo& Node::editorInfo() {
    if (!m_editorInfo) {
        m_editorInfo = std::make_unique<EditorInfo>();
    }
    return *m_editorInfo;
}

EventDispatcher* Node::getEventDispatcher() const { return services::eventDispatcher(); }

}  // namespace engine
