#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "bonusui/algorithms/ICircularWheelSpinStrategy.h"

struct BonusGameGridWheelConfig;
class PieWheel;

// The wheel's spin: it speeds up from the base speed towards full speed until the stop request
// comes (a whole number of seconds drawn from the wheel record's duration), then waits for the
// point from which slowing down leaves the target 90 to 135 degrees ahead at the base speed,
// slows down, closes in at the base speed, snaps onto the target in the frame that passes it and
// settles with a damped swing that ends exactly on it. The whole motion, swing included, is
// computed in doStep from the frame time. A frame of motion is arithmetic on the rotating node
// and allocates nothing; only the last one plays the stop sound and calls back.
//
// The wheel's rotating node turns clockwise and is not wrapped during a spin; each stop leaves
// it at the target angle in [0, 360). Made by its wheel and living as long as it (shared).
class CircularWheelSpinStrategyDefault : public ICircularWheelSpinStrategy,
                                         public std::enable_shared_from_this<CircularWheelSpinStrategyDefault> {
public:
    enum class State : int32_t {
        Accelerating = 0,
        AwaitingSlowDown = 1,
        Decelerating = 2,
        ClosingIn = 3,
        Stopped = 4,
        // After the snap onto the target: the swing, then the end.
        Settling = 5,
    };

    // Turns per second per second, up and down alike.
    static constexpr float kAcceleration = 0.16f;
    // Slowing down starts when the target lies within this many degrees past the look-ahead.
    static constexpr float kSlowDownWindow = 45.0f;
    static constexpr float kLookAhead = 90.0f;
    // The tag of the action that sends the stop request.
    static constexpr int kStopRequestTag = 0x5717;

    // The swing after the snap: offsets from the target (degrees, positive in the spin
    // direction) at times after the snap (seconds); linear between them.
    struct SwingKey {
        float time;
        float offset;
    };
    static constexpr SwingKey kSwing[] = {{0.0f, 0.0f},   {0.67f, 15.38f}, {0.92f, -9.21f},
                                          {1.14f, 3.38f}, {1.34f, -1.0f},  {1.42f, 0.0f}};

    // `wheel` owns the strategy; `config` is its wheel record, which outlives it.
    CircularWheelSpinStrategyDefault(PieWheel* wheel, const BonusGameGridWheelConfig& config);

    void spinTo(const IBoxElement* target, std::function<void()> callback) override;
    void doStep(float dt) override;

    State getState() const { return m_state; }
    // Turns per second.
    float getSpeed() const { return m_speed; }

    // How far `from` must still turn clockwise to reach `to`, in [0, 360) for angles >= 0.
    static float distance(float to, float from);
    // Where the rotating node rests when `target` is at the picker, in [0, 360).
    static float targetAngle(const IBoxElement& target);

private:
    void startWheel();
    void stopWheel();
    // One frame of the swing; at its end the node rests on `target` and the spin ends.
    void finishSpin(float dt, float target);
    void spinCallback();

    State m_state = State::Stopped;
    PieWheel* m_wheel;  // the owner
    const BonusGameGridWheelConfig& m_config;
    float m_speed = 0.0f;
    float m_fullSpeed = 0.0f;
    float m_baseSpeed = 0.0f;
    float m_settled = 0.0f;  // seconds of the swing so far
    const IBoxElement* m_target = nullptr;
    std::function<void()> m_callback;
};
