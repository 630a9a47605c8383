/*
 * Runs a wheel spin as a state machine that doStep advances once per frame. spinTo stores the
 * target and the callback, then startWheel resets the speeds and queues a delayed action whose
 * call to stopWheel moves the state on from speeding up. From there doStep picks the moment to
 * brake and to snap, finishSpin plays the swing, and spinCallback switches the frame updates off
 * and reports the end. m_state decides what a frame does, so each phase must leave the speed and
 * the swing time as the next one expects them.
 */
#include "bonusui/algorithms/CircularWheelSpinStrategyDefault.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "bonusengine/config/BonusGameGridWheelConfig.h"
#include "bonusui/boxes/IBoxElement.h"
#include "bonusui/grids/PieWheel.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/SoundsHandler.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

namespace {

constexpr float kEpsilon = std::numeric_limits<float>::epsilon();

// fmod keeps the sign of its argument, so the inner result can still be negative; the second turn
// added lifts it into range. -400 becomes -40, then 320.
float wrapped(float degrees) { return std::fmod(std::fmod(degrees + 360.0f, 360.0f) + 360.0f, 360.0f); }

}  // namespace

CircularWheelSpinStrategyDefault::CircularWheelSpinStrategyDefault(PieWheel* wheel,
                                                                   const BonusGameGridWheelConfig& config)
    : m_wheel(wheel), m_config(config) {}

float CircularWheelSpinStrategyDefault::distance(float to, float from) {
    // Both angles are reduced to one turn first, as the node's rotation keeps growing during a
    // spin. From 350 to 10 is 20 degrees, from 10 to 350 is 340.
    return std::fmod(std::fmod(to + 360.0f, 360.0f) - std::fmod(from + 360.0f, 360.0f) + 360.0f, 360.0f);
}

float CircularWheelSpinStrategyDefault::targetAngle(const IBoxElement& target) {
    // The wheel has to turn back the sector's own rotation: a sector at 90 degrees is at the
    // picker when the node stands at 270.
    return wrapped(360.0f - target.getRotation());
}

// --- Start -------------------------------------------------------------------------------------

void CircularWheelSpinStrategyDefault::spinTo(const IBoxElement* target, std::function<void()> callback) {
    m_target = target;
    m_callback = std::move(callback);
    startWheel();
}

void CircularWheelSpinStrategyDefault::startWheel() {
    SoundsHandler::playSfx(m_config.m_spinStartSfx);
    m_baseSpeed = m_config.m_spinSpeed.min;
    m_fullSpeed = m_config.m_spinSpeed.max;
    m_speed = m_baseSpeed;
    m_settled = 0.0f;
    m_state = State::Accelerating;
    // The casts drop fractions of a second from both bounds before the draw: 2.9 counts as 2.
    const int delay = CommonModuleUtils::getRandomInt(static_cast<int>(m_config.m_spinDuration.min),
                                                      static_cast<int>(m_config.m_spinDuration.max));
    if (m_wheel == nullptr) return;
    // The request of an earlier spin that was cut short must not stop this one.
    m_wheel->stopAllActionsByTag(kStopRequestTag);
    // Held weakly, so a pending request neither keeps the strategy alive nor calls one that is
    // gone.
    std::weak_ptr<CircularWheelSpinStrategyDefault> self = weak_from_this();
    engine::Action* request = engine::Sequence::create(engine::Delay::create(static_cast<float>(delay)),
                                                       engine::CallFunction::create([self] {
                                                           if (auto strategy = self.lock()) strategy->stopWheel();
                                                       }));
    request->setTag(kStopRequestTag);
    m_wheel->runAction(request);
    m_wheel->setUpdateStep(true);
}

// Changes the state and nothing else: the wheel keeps its speed until doStep finds the right
// moment to brake.
void CircularWheelSpinStrategyDefault::stopWheel() { m_state = State::AwaitingSlowDown; }

// --- Each frame --------------------------------------------------------------------------------

void CircularWheelSpinStrategyDefault::doStep(float dt) {
    if (m_wheel == nullptr || m_target == nullptr || m_state == State::Stopped) return;
    engine::Node* rotating = m_wheel->getRotatingNode();
    const float target = targetAngle(*m_target);
    // The swing sets angles relative to the target, so it must not also be moved by the speed
    // below.
    if (m_state == State::Settling) {
        finishSpin(dt, target);
        return;
    }

    const float previous = rotating->getRotation();
    // Speed is in turns per second, hence the 360: one turn per second over a frame of 0.02 s is
    // 7.2 degrees.
    const float next = previous + m_speed * dt * 360.0f;
    rotating->setRotation(next);
    switch (m_state) {
        case State::Accelerating:
            if (m_speed < m_fullSpeed) m_speed += kAcceleration * dt;
            break;
        case State::AwaitingSlowDown:
            if (m_speed > m_baseSpeed + kEpsilon) {
                // The turn needed to brake down to the base speed, from v * t - a / 2 * t * t. At
                // speed 0.5 with a base of 0.1 braking takes 2.5 s and covers 1.25 - 0.5 = 0.75
                // turns, or 270 degrees, so with the look-ahead the prediction lies 360 degrees
                // past the current angle.
                const float time = (m_speed - m_baseSpeed) / kAcceleration;
                const float covered = (m_speed * time - kAcceleration / 2 * time * time) * 360.0f;
                const float predicted = next + covered + kLookAhead;
                if (distance(target, predicted) < kSlowDownWindow) m_state = State::Decelerating;
            } else {
                // Never faster than the base speed (equal speed bounds, or a request before any
                // speeding up): there is nothing to slow down, so close in at once.
                m_speed = m_baseSpeed;
                m_state = State::ClosingIn;
            }
            break;
        case State::Decelerating:
            m_speed -= kAcceleration * dt;
            if (m_speed < m_baseSpeed + kEpsilon) {
                m_speed = m_baseSpeed;
                m_state = State::ClosingIn;
            }
            break;
        case State::ClosingIn:
            // True in the frame that carries the node over the target: with the target at 90, a
            // step from 88 to 92 gives distances of 2 and 358. A frame that lands exactly on it
            // gives 0 and does not count; the next one does. The test relies on steps shorter than
            // half a turn.
            if (distance(target, previous) <= 180.0f && distance(target, next) >= 180.0f) {
                rotating->setRotation(target);
                m_settled = 0.0f;
                m_state = State::Settling;
            }
            break;
        case State::Stopped:
        case State::Settling:
            break;
    }
}

// --- The end -----------------------------------------------------------------------------------

void CircularWheelSpinStrategyDefault::finishSpin(float dt, float target) {
    m_settled += dt;
    // Finds the last key whose time has been reached; standing on the final key means the swing is
    // over.
    const SwingKey* key = std::begin(kSwing);
    while (key + 1 != std::end(kSwing) && !(m_settled < key[1].time)) ++key;
    engine::Node* rotating = m_wheel->getRotatingNode();
    if (key + 1 == std::end(kSwing)) {
        rotating->setRotation(target);
        spinCallback();
        return;
    }
    // The share of the current key interval that has passed. At 0.795 s, halfway from 0.67 to
    // 0.92, the offset is halfway from 15.38 to -9.21, about 3.09 degrees.
    const float along = (m_settled - key->time) / (key[1].time - key->time);
    rotating->setRotation(target + key->offset + (key[1].offset - key->offset) * along);
}

void CircularWheelSpinStrategyDefault::spinCallback() {
    // The state is reset and the updates are stopped before the callback runs, so a callback that
    // starts another spin does not have it undone here.
    m_state = State::Stopped;
    m_speed = 0.0f;
    m_wheel->setUpdateStep(false);
    // The callback may end the round and take the wheel down with this strategy.
    const auto keep = weak_from_this().lock();
    SoundsHandler::playSfx(m_config.m_spinStopSfx);
    m_target = nullptr;
    // Moved out and cleared first, so a callback stored by a new spin during the call survives.
    std::function<void()> callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback) callback();
}
