/*
 * Follows one touch at a time for a scene node, reports its phases, switches between normal,
 * pressed and disabled looks, and sizes the node from its renderer or from a custom size. A
 * claimed touch goes first to the nearest parent widget, then to the widget's own callback.
 * m_touchId is -1 while nothing is followed, and code called during a handler can reset it. Size
 * changes meet in refreshContentSize and look changes in updatePressState, which call the hooks
 * that subclasses override.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Assert.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/ExtensionData.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutComponent.h"

namespace engine::ui {

Widget::Widget() = default;

// The listener's functions capture a bare this, so it must be unregistered before the widget is
// gone.
Widget::~Widget() { unregisterTouchListener(); }

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Cascading passes the widget's opacity and colour on to its children, including the renderers
    // subclasses add.
    setCascadeOpacity(true);
    setCascadeColor(true);
    return true;
}

// ---- states ----

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    if (enabled) {
        // Outside a running scene only the flag changes, and onEnter registers the listener later.
        if (isRunning()) registerTouchListener();
    } else {
        unregisterTouchListener();
        // With the listener removed, no end of the current touch will arrive. A touch id left
        // behind would make onTouchBegan refuse later touches.
        resetTouchTracking();
    }
}

void Widget::setEnabled(bool enabled) {
    // m_enabled decides whether touches are taken, m_bright only how the widget looks; calling
    // setBright alone leaves touch handling as it was.
    m_enabled = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    m_bright = bright;
    updatePressState();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == m_highlighted) return;
    m_highlighted = highlighted;
    updatePressState();
}

void Widget::updatePressState() {
    // Disabled wins over pressed: a widget dimmed during a press looks disabled, and brightening
    // it while still highlighted brings back the pressed look.
    if (!m_bright) {
        onPressStateChangedToDisabled();
    } else if (m_highlighted) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

void Widget::addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }

void Widget::addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }

void Widget::setSwallowTouches(bool swallow) {
    m_swallowTouches = swallow;
    // Without a listener the value is just stored; registerTouchListener applies it.
    if (m_touchListener) m_touchListener->setSwallowTouches(swallow);
}

// ---- listener ----

void Widget::registerTouchListener() {
    EventDispatcher* dispatcher = getEventDispatcher();
    if (dispatcher == nullptr) return;
    // Created once and kept after unregistering, so leaving and re-entering the scene reuses the
    // same listener.
    if (!m_touchListener) {
        TouchListener* listener = TouchListener::create();
        if (listener == nullptr) return;
        // The listener never outlives its registration with this widget: the widget removes it
        // when it leaves the scene, stops taking touches or dies.
        listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
        listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
        listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
        listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
        m_touchListener = listener;
    }
    m_touchListener->setSwallowTouches(m_swallowTouches);
    // Both setTouchEnabled and onEnter lead here, and a listener already registered must not be
    // added twice.
    if (!m_touchListener->isRegistered()) {
        dispatcher->addEventListenerWithSceneGraphPriority(m_touchListener.get(), this);
    }
}

void Widget::unregisterTouchListener() {
    if (!m_touchListener || !m_touchListener->isRegistered()) return;
    if (EventDispatcher* dispatcher = getEventDispatcher()) {
        dispatcher->removeEventListener(m_touchListener.get());
    }
}

void Widget::onEnter() {
    Node::onEnter();
    // Registered on every entry: a cleanup while outside the scene removes node listeners.
    if (m_touchEnabled) registerTouchListener();
}

void Widget::onExit() {
    unregisterTouchListener();
    // Leaving in mid-touch clears the tracking without sending Canceled; only the highlight is
    // taken back.
    resetTouchTracking();
    Node::onExit();
}

void Widget::resetTouchTracking() {
    m_touchId = -1;
    m_touchTakenOver = false;
    setHighlighted(false);
}

// ---- touch ----

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    // The point is converted to local space, so position, scale and rotation are accounted for and
    // the rectangle starts at 0,0 whatever the anchor.
    return Rect(0, 0, size.width, size.height).containsPoint(toNodeSpace(worldPoint));
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Walks the whole parent chain, since a clipping ancestor at any depth can hide the point. A
    // button half scrolled out of a clipping layout passes hitTest on its hidden half but fails
    // here.
    for (const Node* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
        if (const auto* layout = dynamic_cast<const Layout*>(ancestor)) {
            if (layout->isClippingEnabled()) {
                const Size& size = layout->getContentSize();
                if (!Rect(0, 0, size.width, size.height).containsPoint(layout->toNodeSpace(worldPoint))) {
                    return false;
                }
            }
        } else if (const auto* clipper = dynamic_cast<const ClippingRectNode*>(ancestor)) {
            if (clipper->isClippingEnabled() &&
                !clipper->getClippingRegion().containsPoint(clipper->toNodeSpace(worldPoint))) {
                return false;
            }
        }
    }
    return true;
}

// A hidden ancestor or a disabled parent widget blocks the touch just as the widget's own state
// does. Brightness is not considered.
bool Widget::canClaimTouchAt(const Vec2& worldPoint) const {
    if (!m_enabled) return false;
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
        if (node != this) {
            if (const auto* widget = dynamic_cast<const Widget*>(node); widget != nullptr && !widget->isEnabled()) {
                return false;
            }
        }
    }
    return hitTest(worldPoint) && isClippingParentContainsPoint(worldPoint);
}

bool Widget::isFollowingTouch(const Touch* touch) const {
    // The -1 test keeps an idle widget from matching a touch whose id happens to be -1.
    return touch != nullptr && m_touchId != -1 && touch->getId() == m_touchId;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (m_touchId != -1) return false;  // already following another touch
    const Vec2 location = touch->getLocation();
    if (!canClaimTouchAt(location)) return false;
    // Parent handlers and callbacks below may release the widget; this reference keeps it valid
    // until the handler returns.
    RefPtr<Widget> keep(this);
    // Tracking is set up before anyone is told, so code called from here on already sees the touch
    // as followed.
    m_touchId = touch->getId();
    m_touchTakenOver = false;
    m_touchBeganPosition = location;
    m_touchMovePosition = location;
    setHighlighted(true);
    if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::Began, this, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (touch->getId() != m_touchId) return;
    RefPtr<Widget> keep(this);
    const Vec2 location = touch->getLocation();
    m_touchMovePosition = location;
    if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::Moved, this, touch);
    if (m_touchId != touch->getId()) return;  // the widget left the scene meanwhile
    // Dragging outside removes the pressed look and dragging back restores it, unless the touch
    // was taken over.
    setHighlighted(!m_touchTakenOver && hitTest(location) && isClippingParentContainsPoint(location));
    // Moved is reported inside and outside the widget alike.
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (touch->getId() != m_touchId) return;
    RefPtr<Widget> keep(this);
    const Vec2 location = touch->getLocation();
    m_touchEndPosition = location;
    if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::Ended, this, touch);
    // Worked out after the parent has seen the phase, because it may take the touch over at that
    // moment. A widget disabled during the press also ends up with Canceled instead of Ended.
    const bool inside =
        !m_touchTakenOver && m_enabled && hitTest(location) && isClippingParentContainsPoint(location);
    // Cleared before the callbacks, so they find the widget no longer following a touch.
    m_touchId = -1;
    setHighlighted(false);
    if (inside) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
    // Reset last, so the takeover can still be read during the callbacks.
    m_touchTakenOver = false;
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (touch->getId() != m_touchId) return;
    RefPtr<Widget> keep(this);
    m_touchEndPosition = touch->getLocation();
    if (m_propagateTouchEvents) propagateTouchEvent(TouchEventType::Canceled, this, touch);
    m_touchId = -1;
    setHighlighted(false);
    // Reports Canceled wherever the touch is, and never a click.
    cancelUpEvent();
    m_touchTakenOver = false;
}

void Widget::pushDownEvent() {
    // Runs a copy, so the callback may replace itself through addTouchEventListener while it is
    // executing.
    if (TouchCallback callback = m_touchCallback) callback(this, TouchEventType::Began);
}

void Widget::moveEvent() {
    if (TouchCallback callback = m_touchCallback) callback(this, TouchEventType::Moved);
}

void Widget::releaseUpEvent() {
    // m_clickCallback is read after the touch callback has run, so the widget must outlive that
    // call.
    RefPtr<Widget> keep(this);
    if (TouchCallback callback = m_touchCallback) callback(this, TouchEventType::Ended);
    // Comes after Ended, and uses the click listener set at this point, even one installed by the
    // touch callback just now.
    if (ClickCallback callback = m_clickCallback) callback(this);
}

void Widget::cancelUpEvent() {
    if (TouchCallback callback = m_touchCallback) callback(this, TouchEventType::Canceled);
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    for (Node* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
        // Plain nodes in between are skipped, and only the nearest parent widget is told.
        if (auto* widget = dynamic_cast<Widget*>(ancestor)) {
            RefPtr<Widget> keep(widget);
            widget->interceptTouchEvent(type, sender, touch);
            return;
        }
    }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // By default the phase is handed on, so it climbs from widget to widget until an override does
    // not forward it. The sender stays the widget that was touched.
    propagateTouchEvent(type, sender, touch);
}

// ---- size ----

void Widget::setContentSize(const Size& size) {
    // Stored even while adapting. Setting 200x50 over a 120x40 renderer leaves the content at
    // 120x40 until adaptation is turned off.
    m_customSize = size;
    m_customSizeSet = true;
    refreshContentSize();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    m_ignoreSize = ignore;
    refreshContentSize();
}

void Widget::rememberAdaptationForScale9(bool scale9Enabled) {
    if (scale9Enabled) {
        // Saved before adaptation is switched off, so disabling scale9 brings back the earlier
        // mode. Call this once per actual change, or the saved value is overwritten.
        m_ignoreSizeBeforeScale9 = m_ignoreSize;
        ignoreContentAdaptWithSize(false);
    } else {
        ignoreContentAdaptWithSize(m_ignoreSizeBeforeScale9);
    }
}

void Widget::refreshContentSize() {
    // With adaptation off but no custom size given yet, the renderer's size is still used.
    const Size target = (m_ignoreSize || !m_customSizeSet) ? getVirtualRendererSize() : m_customSize;
    // Node's version is called on purpose: Widget::setContentSize would record the target as a
    // custom size and come back here without end.
    Node::setContentSize(target);
    // Runs even when the size is unchanged, so renderers are laid out again on each refresh.
    onSizeChanged();
}

// A plain widget has no separate renderer, so refreshing while adapting keeps its current size.
Size Widget::getVirtualRendererSize() const { return getContentSize(); }

Node* Widget::getVirtualRenderer() { return this; }

// Creates and attaches the component on first use, so it is not a pure read. copyProperties looks
// the model's up with getComponent instead and adds nothing to the model.
LayoutComponent* Widget::getLayoutComponent() {
    if (auto* existing = dynamic_cast<LayoutComponent*>(getComponent(LayoutComponent::kName))) {
        return existing;
    }
    LayoutComponent* component = LayoutComponent::create();
    if (component != nullptr) addComponent(component);
    return component;
}

// ---- clone ----

Widget* Widget::createCloneInstance() const { return Widget::create(); }

void Widget::copySpecialProperties(const Widget*) {}

void Widget::copyClonedWidgetChildren(const Widget* model) {
    for (Node* child : model->Node::getChildren()) {
        // Children that are not widgets are left out. Each widget child is cloned with its own
        // subtree.
        if (const auto* widget = dynamic_cast<const Widget*>(child)) {
            if (Widget* copy = widget->clone()) {
                addChild(copy, widget->getLocalZOrder(), widget->getName());
            }
        }
    }
}

// Copies plain node state first, then flags, then the subclass's part, and last the size and look,
// which depend on what came before. The touch and click callbacks and the current highlight are
// not copied here.
void Widget::copyProperties(const Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    setLocalZOrder(model->getLocalZOrder());
    setGlobalZOrder(model->getGlobalZOrder());
    setPosition(model->getPosition());
    setAnchorPoint(model->getAnchorPoint());
    setScale(model->getScaleX(), model->getScaleY());
    setRotationSkewX(model->getRotationSkewX());
    setRotationSkewY(model->getRotationSkewY());
    setSkewX(model->getSkewX());
    setSkewY(model->getSkewY());
    setIgnoreAnchorPointForPosition(model->isIgnoreAnchorPointForPosition());
    setVisible(model->isVisible());
    setCascadeOpacity(model->isCascadeOpacity());
    setCascadeColor(model->isCascadeColor());
    setOpacity(model->getOpacity());
    setColor(model->getColor());
    if (const EditorInfo* info = model->getEditorInfo()) editorInfo() = *info;
    if (const auto* data = dynamic_cast<const ExtensionData*>(model->getComponent(ExtensionData::kName))) {
        // Removes the existing data first, so the copy replaces it.
        removeComponent(ExtensionData::kName);
        if (ExtensionData* copy = ExtensionData::create(data->getCustomProperty())) addComponent(copy);
    }
    if (const auto* layout = dynamic_cast<const LayoutComponent*>(model->getComponent(LayoutComponent::kName))) {
        getLayoutComponent()->copySettingsFrom(*layout);
    }

    m_swallowTouches = model->m_swallowTouches;
    m_propagateTouchEvents = model->m_propagateTouchEvents;
    // Goes through the setter, which registers or removes the listener, after the swallow flag
    // that registration reads.
    setTouchEnabled(model->m_touchEnabled);
    // Assigned without a refresh; the updatePressState call at the end applies the look once.
    m_enabled = model->m_enabled;
    m_bright = model->m_bright;

    copySpecialProperties(model);

    // Written after copySpecialProperties, so that any change it made to the size mode is
    // overwritten by the model's values.
    m_ignoreSizeBeforeScale9 = model->m_ignoreSizeBeforeScale9;
    m_ignoreSize = model->m_ignoreSize;
    m_customSizeSet = model->m_customSizeSet;
    m_customSize = model->m_customSize;
    // Measures the renderer the subclass has just copied and passes the result to onSizeChanged.
    refreshContentSize();
    updatePressState();
}

Widget* Widget::clone() const {
    // The virtual call creates the right subclass, whose copySpecialProperties then finds a
    // matching model.
    Widget* copy = createCloneInstance();
    if (copy == nullptr) return nullptr;
    copy->copyProperties(this);
    // Children are added last, once the copy has its final size and settings.
    copy->copyClonedWidgetChildren(this);
    return copy;
}

}  // namespace engine::ui
