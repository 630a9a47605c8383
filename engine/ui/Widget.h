#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/ui/TouchEventType.h"

namespace engine {
class Event;
class Touch;
class TouchListener;
}  // namespace engine

namespace engine::ui {

// Where a widget picture comes from: an image path through the search paths, or the name of
// a frame in the sprite frame cache.
enum class ResourceType { File, Frame };

class LayoutComponent;
class ScrollView;

// Base of every widget: touch handling, enabled and highlighted states, content adaptation
// and cloning.
//
// Touch: while touch-enabled and running, a widget owns a scene-graph touch listener on itself.
// It claims a touch only when it is enabled, it and every ancestor are visible, no ancestor
// widget is disabled, the point hits it and every clipping ancestor contains the point;
// otherwise the touch goes on to lower listeners. Only the first touch it claimed is followed.
// Began highlights it and sends Began; Moved sets the highlight to "still inside" and sends
// Moved; the release sends Ended and then the click callback when the release point is inside
// and no scroll view took the touch over, and Canceled otherwise. The widget stays alive for
// the whole callback, even when the callback removes it. Callbacks are copied before they are
// called, so a callback may replace itself.
//
// Touch events also travel up to the ancestor widgets (setPropagateTouchEvents, on by
// default): a scroll view uses them to take over a drag that began on a widget inside it.
// The widget's own callback runs after its ancestors have seen the event; a widget's own
// events (check box, slider) come after its touch callback.
//
// Content adaptation (ignoreContentAdaptWithSize): while on, the content size is the size of
// what the widget shows (its picture or text, getVirtualRendererSize) and setContentSize only
// records a custom size; while off, the content size is the custom size, or the shown size
// when no custom size was ever given. Pictures and texts adapt by default; layouts and
// scroll views do not.
class Widget : public Node {
public:
    using TouchEventType = ui::TouchEventType;
    using TouchCallback = std::function<void(Ref* sender, TouchEventType)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    ENGINE_CREATE_FUNC(Widget);
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Disabling also shows the disabled state (not bright); enabling shows the normal one.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setBright(bool bright);
    bool isBright() const { return m_bright; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }

    virtual void addTouchEventListener(TouchCallback callback);  // replaces the previous one
    virtual void addClickEventListener(ClickCallback callback);  // replaces; called after Ended

    void setSwallowTouches(bool swallow);  // default true; takes effect at the next touch
    bool isSwallowTouches() const { return m_swallowTouches; }
    void setPropagateTouchEvents(bool propagate) { m_propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return m_propagateTouchEvents; }

    // World positions of the current (or last) touch.
    Vec2 getTouchBeganPosition() const { return m_touchBeganPosition; }
    Vec2 getTouchMovePosition() const { return m_touchMovePosition; }
    Vec2 getTouchEndPosition() const { return m_touchEndPosition; }

    // Inside the content rectangle (0, 0, w, h), edges included.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // True when every clipping ancestor (a layout or scroll view with clipping on, an enabled
    // clipping rectangle node) contains the point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;

    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return m_ignoreSize; }
    // The size of what the widget shows; the current content size for widgets that show nothing.
    virtual Size getVirtualRendererSize() const;
    virtual Node* getVirtualRenderer();
    const Size& getCustomSize() const { return m_customSize; }

    LayoutComponent* getLayoutComponent();  // created on first use

    // Deep copy: node and widget properties, pictures and texts, layout component, editor
    // information and user data text; widget children are cloned, other children are not;
    // callbacks are not copied. Autoreleased.
    virtual Widget* clone() const;

    void setContentSize(const Size& size) override;
    void onEnter() override;
    void onExit() override;

protected:
    Widget();
    ~Widget() override;

    // Touch phases, called by the widget's listener.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // Send the touch callback (and, on release inside, the click callback).
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();

    // A descendant widget's touch event arrives here; the default passes it further up.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Hands the event to the nearest ancestor widget.
    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // True once a scroll view took the current touch over.
    bool isTouchTakenOver() const { return m_touchTakenOver; }
    // True while `touch` is the touch this widget claimed.
    bool isFollowingTouch(const Touch* touch) const;

    // Called when the shown state changes (disabled wins over highlighted).
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}

    // Recomputes the content size from the adaptation rule after what the widget shows changed.
    void refreshContentSize();
    // Calls the press-state hook of the current state again (after a picture changed).
    void updatePressState();
    // The content size changed: place and size the renderers.
    virtual void onSizeChanged() {}

    // Clone support: a new default widget of the same class, then its properties, then its
    // widget children.
    virtual Widget* createCloneInstance() const;
    virtual void copySpecialProperties(const Widget* model);
    virtual void copyClonedWidgetChildren(const Widget* model);
    void copyProperties(const Widget* model);

    // Content adaptation as it was before nine-slice turned it off (buttons, image views).
    void rememberAdaptationForScale9(bool scale9Enabled);

private:
    friend class ScrollView;

    void registerTouchListener();
    void unregisterTouchListener();
    bool canClaimTouchAt(const Vec2& worldPoint) const;
    void resetTouchTracking();

    RefPtr<TouchListener> m_touchListener;
    TouchCallback m_touchCallback;
    ClickCallback m_clickCallback;
    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    bool m_swallowTouches = true;
    bool m_propagateTouchEvents = true;
    int m_touchId = -1;  // the claimed touch, -1 when none
    bool m_touchTakenOver = false;
    Vec2 m_touchBeganPosition;
    Vec2 m_touchMovePosition;
    Vec2 m_touchEndPosition;

    bool m_ignoreSize = false;
    bool m_ignoreSizeBeforeScale9 = false;
    bool m_customSizeSet = false;
    Size m_customSize;
};

}  // namespace engine::ui
