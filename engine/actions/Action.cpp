/*
 * Turns elapsed time into the progress that actions act on. An interval action adds each dt to its
 * elapsed time and passes update() a value from 0 to 1; an instant action performs once, then only
 * waits out its duration. startWithTarget() resets this state, so it must come before the steps of
 * each run.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

Action::Action() : m_tag(kInvalidTag) {}

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
}

void Action::stop() { m_target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool IntervalAction::initWithDuration(float seconds) {
    setDuration(seconds);
    return true;
}

float IntervalAction::progressAt(double elapsed) const {
    double duration = durationSeconds();
    // A zero duration ends here too, since 0 >= -0.000001, so the division below never sees it.
    if (elapsed >= duration - kActionTimeEpsilon) {
        return 1.0f;
    }
    return static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
}

bool IntervalAction::isDone() const { return m_elapsed >= durationSeconds() - kActionTimeEpsilon; }

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
}

void IntervalAction::step(float dt) {
    m_elapsed += dt;
    update(progressAt(m_elapsed));
}

bool InstantAction::isDone() const { return m_performed && m_elapsed >= durationSeconds() - kActionTimeEpsilon; }

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_performed = false;
    m_elapsed = 0;
}

void InstantAction::step(float dt) {
    // The act belongs to the start of the slot: the first step acts before any time passes.
    if (!m_performed) {
        update(0);
    }
    m_elapsed += dt;
}

void InstantAction::update(float) {
    if (m_performed) {
        return;
    }
    // Set before perform(), so that a call back into update() from there does not act twice.
    m_performed = true;
    perform();
}

}  // namespace engine
