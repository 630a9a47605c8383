/*
 * Keeps a looping row moving on top of the base scroller. scrollLeft starts a timed scroll, and
 * update watches each frame's real movement to decide when to re-centre the row or start the drift
 * again after a drag or fling.
 */
#include "lobby/scene/CircularScroller.h"

#include <cmath>
#include <new>

#include "commonui/NodeCreation.h"
#include "engine/ui/Layout.h"

CircularScroller* CircularScroller::create(const engine::Size& viewSize, const std::deque<engine::Node*>& nodes,
                                           float itemWidth) {
    engine::RefPtr<CircularScroller> scroller =
        NodeCreation::adopt(new (std::nothrow) CircularScroller(viewSize, nodes, itemWidth));
    if (!scroller || !scroller->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(scroller);
}

CircularScroller::CircularScroller(const engine::Size& viewSize, const std::deque<engine::Node*>& nodes,
                                   float itemWidth)
    : LooppedScroller(viewSize, nodes, engine::Size(itemWidth, 0.0f)) {}

bool CircularScroller::init() {
    if (!LooppedScroller::init()) {
        return false;
    }
    // Must follow the base init, since the drift time is computed from the container's width and
    // position.
    scrollLeft();
    return true;
}

void CircularScroller::scrollLeft() {
    // The share of the container still ahead sets the time, so the speed stays the same.
    const float seconds = (getInnerWidth() / kDriftSpeed) * (getScrollerPercentage() / 100.0f);
    scrollToPercentHorizontal(100.0f, seconds, false);
}

void CircularScroller::update(float dt) {
    // The position is read on both sides of the base update, so the difference is what this frame
    // really moved.
    const float before = getInnerContainer()->getPositionX();
    LooppedScroller::update(dt);
    const float after = getInnerContainer()->getPositionX();
    if (isTouchPressed()) {
        return;
    }
    const float percentage = getScrollerPercentage();
    if (percentage < kEndPercentage || percentage > 100.0f - kEndPercentage) {
        // Re-centre before restarting: scrollLeft takes its time from the current percentage.
        positionItemsAtCenter();
        scrollLeft();
    } else if (dt > 0.0f && std::fabs(after - before) / dt < kResumeSpeed) {
        // A move of 0.5 points in 0.016 seconds is about 31 points per second, below 55, so the
        // drift takes over. The dt check keeps a zero-length frame from dividing by zero.
        scrollLeft();
    }
}

void CircularScroller::startInertiaScroll(const engine::Vec2& velocity) {
    // A release at 800 points per second travels 400 points; the second argument stays the
    // unscaled velocity.
    startAttenuatingAutoScroll(engine::Vec2(velocity.x * kFlingShare, velocity.y * kFlingShare), velocity);
}
