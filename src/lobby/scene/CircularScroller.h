#pragma once

#include <deque>

#include "commonui/LooppedScroller.h"

// The endless carousel of the lobby's reward buttons. It drifts to the left by itself at about
// 110 points per second; the player may drag it (the drift stops while the finger is down) and
// fling it (a fling at v moves it by v × 0.5 while slowing down); once the movement falls below
// 55 points per second the drift resumes, and at either end of its container the row re-centres.
class CircularScroller : public LooppedScroller {
public:
    static constexpr float kDriftSpeed = 110.0f;      // points per second
    static constexpr float kResumeSpeed = 55.0f;      // points per second
    static constexpr float kFlingShare = 0.5f;        // of the release velocity, in points
    static constexpr float kEndPercentage = 0.1f;     // within this much of either end

    // Autoreleased, already drifting; null when the row cannot be built.
    static CircularScroller* create(const engine::Size& viewSize, const std::deque<engine::Node*>& nodes,
                                    float itemWidth);
    using LooppedScroller::init;
    bool init() override;
    void update(float dt) override;
    void startInertiaScroll(const engine::Vec2& velocity) override;

    // (Re)starts the drift towards the far end of the container.
    void scrollLeft();

protected:
    CircularScroller(const engine::Size& viewSize, const std::deque<engine::Node*>& nodes, float itemWidth);
};
