#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"

namespace engine::ui {

// A clipped view onto a larger inner container that scrolls by drag, by auto-scroll and by
// jumps. Anchor (0, 0), touch-enabled, clipping on, vertical by default; bounce off, inertia
// on.
//
// Geometry: the inner container is a Layout anchored at (0, 0); its position is the offset of
// its bottom-left corner in the view. Horizontally x = 0 shows the left end and
// x = −(innerWidth − viewWidth) the right end; vertically y = −(innerHeight − viewHeight) shows
// the top and y = 0 the bottom. The inner size is never smaller than the view: a requested
// size is raised to the view's (also when the view grows later), the container's top edge
// stays where it was and the position is clamped into range.
//
// Events: every change of the container's position sends ContainerMoved with the new position
// set (no change, no event). Drags and auto-scrolls send Scrolling just before it. A drag
// sends ScrollingBegan on its first move and ScrollingEnded on release; an auto-scroll that
// completes sends AutoscrollEnded; a drag or an auto-scroll that reaches an end sends the
// matching ScrollTo… once per arrival (jumps and set positions move silently past ends).
// Bounce… is sent when an over-pulled container starts returning.
//
// Auto-scroll runs in this view's update (scheduled while it runs): from the current position
// to the target in the given time, linearly or along 1 − (1 − t)²; a time of 0 or less jumps
// inside the call. Jumps stop an auto-scroll. Fling targets are clamped into range, keeping
// the initial speed: a fling of |v| over a distance d lasts 2·d ÷ |v|.
//
// Drag: the container follows the touch along the allowed direction (past the ends only with
// bounce on). The release velocity is the movement of the last three moves over their time span
// (at least 1/60 s, engine time). A touch that began on a widget inside and moves more than 10
// points along the scroll direction is taken over: the view scrolls from then on and the widget
// gets Canceled at its release.
//
// addChild, removeChild, removeAllChildren, getChildren, getChildrenCount, getChildByName,
// getChildByTag and removeChildByTag act on the inner container. getChildren and getChildByTag
// hide Node's (they are not virtual): through a Node pointer they see the view's own children,
// which is what the render walk and the dispatcher need.
class ScrollView : public Layout {
public:
    enum class Direction { None, Vertical, Horizontal, Both };
    enum class EventType {
        ScrollToTop = 0,
        ScrollToBottom = 1,
        ScrollToLeft = 2,
        ScrollToRight = 3,
        Scrolling = 4,
        BounceTop = 5,
        BounceBottom = 6,
        BounceLeft = 7,
        BounceRight = 8,
        ContainerMoved = 9,
        ScrollingBegan = 10,
        ScrollingEnded = 11,
        AutoscrollEnded = 12
    };
    using EventCallback = std::function<void(Ref* sender, EventType)>;

    static constexpr float kTakeOverDistance = 10.0f;  // points along the scroll direction
    static constexpr float kBounceBackSeconds = 0.3f;
    static constexpr float kInertiaDeltaPerVelocity = 0.25f;

    ENGINE_CREATE_FUNC(ScrollView);
    bool init() override;

    virtual void setDirection(Direction direction);
    Direction getDirection() const { return m_direction; }
    Layout* getInnerContainer() const { return m_inner; }

    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);  // not clamped
    Vec2 getInnerContainerPosition() const;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);    // 0 = top, 100 = bottom
    void jumpToPercentHorizontal(float percent);  // 0 = left, 100 = right

    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void startAttenuatingAutoScroll(const Vec2& deltaMove, const Vec2& initialVelocity);
    // Called on release with a non-zero velocity while inertia is on; the default flings by
    // velocity × 0.25.
    virtual void startInertiaScroll(const Vec2& velocity);
    void stopAutoScroll();
    bool isAutoScrolling() const { return m_autoScroll.active; }
    bool isTouchPressed() const { return m_touchPressed; }
    bool isScrolling() const { return m_scrolling; }

    void setBounceEnabled(bool enabled) { m_bounceEnabled = enabled; }
    bool isBounceEnabled() const { return m_bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { m_inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return m_inertiaEnabled; }
    void setScrollBarEnabled(bool enabled) { m_scrollBarEnabled = enabled; }  // headless: a flag only
    bool isScrollBarEnabled() const { return m_scrollBarEnabled; }

    void addEventListener(EventCallback callback);  // replaces

    // Advances the auto-scroll; subclasses override and call it.
    void update(float dt) override;
    void onEnter() override;

    using Layout::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;
    const RefVector<Node>& getChildren() const;
    size_t getChildrenCount() const;
    Node* getChildByName(const std::string& name) const override;
    Node* getChildByTag(int tag) const;
    void removeChildByTag(int tag, bool cleanup = true);

protected:
    ScrollView() = default;
    ~ScrollView() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void onSizeChanged() override;

    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;

    // The inner container lost a child (by any removal) or all of them.
    virtual void onInnerChildRemoved(Node* child);
    virtual void onInnerChildrenCleared();

    // The most negative position on each axis (the right end, the top).
    Vec2 getMinPosition() const;
    Vec2 clampPosition(const Vec2& position) const;
    void sendEvent(EventType type);

private:
    friend class InnerContainer;
    struct AutoScroll {
        bool active = false;
        bool attenuated = false;
        Vec2 start;
        Vec2 target;
        double duration = 0;
        double elapsed = 0;
    };
    struct Move {
        double time;
        Vec2 delta;
    };
    enum Edge { kTop, kBottom, kLeft, kRight, kEdgeCount };

    void applyInnerSize();
    void moveInnerContainer(const Vec2& position, bool scrolling);
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    Vec2 restrictToDirection(const Vec2& delta) const;
    bool scrollsVertically() const;
    bool scrollsHorizontally() const;
    void updateEnds(bool send);
    void handlePress();
    void handleMove(const Touch* touch);
    void handleRelease();
    void startBounceBack();
    Vec2 releaseVelocity() const;
    double now() const;

    Layout* m_inner = nullptr;  // child
    Size m_requestedInnerSize;
    Size m_viewSizeForInner;  // the view size the inner container was last fitted to
    Direction m_direction = Direction::Vertical;
    bool m_bounceEnabled = false;
    bool m_inertiaEnabled = true;
    bool m_scrollBarEnabled = true;
    EventCallback m_callback;

    AutoScroll m_autoScroll;
    uint64_t m_autoScrollRun = 0;  // tells a finished run from one started in its handlers
    bool m_atEdge[kEdgeCount] = {false, false, false, false};

    bool m_touchPressed = false;
    bool m_scrolling = false;
    double m_pressTime = 0;
    std::vector<Move> m_moves;  // the last few moves of the current drag
    bool m_childTouchTakenOver = false;
    Vec2 m_childTouchStart;
};

}  // namespace engine::ui
