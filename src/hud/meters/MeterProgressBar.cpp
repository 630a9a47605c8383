/*
 * Moves a float value towards a target and shows its whole part on the bar. setProgressValue jumps
 * there at once, while setProgressValueAnimated starts a per-frame timer whose update steps the
 * value, shows it, announces it and stops the timer at the target. The updating event accompanies
 * each shown value; the updated event ends an animated change, even one that had nothing to move.
 * init must come before any value is set, because the bar is used unchecked.
 */
#include "hud/meters/MeterProgressBar.h"

#include <cmath>

#include "commonui/UIChildCaster.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/events/EventDispatcher.h"
#include "engine/particles/QuadParticleSystem.h"
#include "engine/scheduler/Scheduler.h"
#include "commonui/ClippingProgressBar.h"
#include "hud/meters/MeterEventNameProvider.h"

MeterProgressBar::MeterProgressBar()
    : m_progressBar(nullptr),
      m_scheduler(engine::Director::getInstance()->getScheduler()),
      m_eventDispatcher(engine::Director::getInstance()->getEventDispatcher()),
      m_explosionParticle(nullptr),
      m_processSelectorKey("processSelectorKey"),
      m_currentValue(0.0f),
      m_targetValue(0.0f),
      m_speed(1.0f) {}

MeterProgressBar::~MeterProgressBar() { cancelTimers(); }

void MeterProgressBar::init(ClippingProgressBar* barNode, const std::string& meterName) {
    reset();
    m_meterName = meterName;
    m_progressBar = barNode;
    engine::Node* effects = barNode->getChildByName("nodeParticleEffects");
    if (effects != nullptr) {
        m_explosionParticle =
            UIChildCaster::getChildByName<engine::QuadParticleSystem>(effects, "meterExplodeParticleEffect");
        if (m_explosionParticle != nullptr) {
            // The burst stays stopped until startExplosionParticle restarts it.
            m_explosionParticle->stopSystem();
        }
    }
    m_progressBar->initialize(effects);
}

void MeterProgressBar::setProgressValueAnimated(int value) {
    GAME_ASSERT(value >= 0, "Progress value  can not be negative");
    m_targetValue = static_cast<float>(value);
    // An equal target still owes the caller an updated event. It is sent from a one-shot timer and
    // not from inside this call, so listeners hear it after the call has returned, as they do with
    // a real animation.
    if (m_currentValue != m_targetValue) {
        // The sign carries the direction, so update can add speed times dt for rising and falling
        // values alike.
        m_speed = m_targetValue > m_currentValue ? kAnimatedSpeed : -kAnimatedSpeed;
        scheduleUpdate();
    } else {
        // Bound to this bar: reset and the destructor cancel it, so it never outlives the bar.
        m_scheduler->schedule([this](float) { dispatchProgressBarUpdatedEvent(); }, static_cast<const void*>(this),
                              0.0f, 0, 0.0f, false, kDispatchUpdatedKey);
    }
}

void MeterProgressBar::setProgressValue(int value) {
    GAME_ASSERT(value >= 0, "Progress value  can not negative");
    // Jumping is allowed only while no animation runs, since its timer would go on working on the
    // values set here.
    assertNotScheduled();
    m_currentValue = m_targetValue = static_cast<float>(value);
    updateProgressAndNotify(value);
}

void MeterProgressBar::activate() { assertNotScheduled(); }

// Stops an animation where it stands: the value keeps its last step, the target is not reached and
// this stop sends no updated event.
void MeterProgressBar::deactivate() { m_scheduler->unschedule(m_processSelectorKey, this); }

void MeterProgressBar::startExplosionParticle() const {
    if (m_explosionParticle != nullptr) {
        m_explosionParticle->resetSystem();
    }
}

void MeterProgressBar::reset() {
    cancelTimers();
    m_progressBar = nullptr;
    m_explosionParticle = nullptr;
}

void MeterProgressBar::cancelTimers() {
    m_scheduler->unschedule(m_processSelectorKey, this);
    m_scheduler->unschedule(kDispatchUpdatedKey, this);
}

void MeterProgressBar::scheduleUpdate() {
    // A running timer is kept. A new target given in mid-animation changes only target and speed,
    // and the motion goes on from the current value.
    if (!m_scheduler->isScheduled(m_processSelectorKey, this)) {
        m_scheduler->schedule([this](float dt) { update(dt); }, static_cast<const void*>(this), 0.0f, false,
                              m_processSelectorKey);
    }
}

void MeterProgressBar::update(float dt) {
    calculateProgressBarValue(m_speed * dt);
    // The cast drops the fraction, so 45.8 is shown as 45. The last step shows the exact target,
    // which came from an int.
    updateProgressAndNotify(static_cast<int>(m_currentValue));
    checkProcessing(dt);
}

// Snaps to the target when less than one step is left, so the value cannot overshoot and
// needsProcessing can compare floats exactly. At speed 50 and dt 0.1 the step is 5: from 40 to a
// target of 47 the value goes to 45, then, with 2 left, to 47.
void MeterProgressBar::calculateProgressBarValue(float step) {
    if (std::fabs(m_targetValue - m_currentValue) < std::fabs(step)) {
        m_currentValue = m_targetValue;
    } else {
        m_currentValue += step;
    }
}

void MeterProgressBar::checkProcessing(float) {
    if (!needsProcessing()) {
        // The timer goes before the event is sent, so a listener may call setProgressValue, which
        // asserts that no animation is scheduled.
        m_scheduler->unschedule(m_processSelectorKey, this);
        dispatchProgressBarUpdatedEvent();
    }
}

void MeterProgressBar::updateProgressAndNotify(int percent) {
    m_progressBar->setPercent(static_cast<float>(percent));
    m_eventDispatcher->dispatchCustomEvent(
        MeterEventNameProvider::getMeterEventName(m_meterName, MeterEvents::kProgressBarUpdating));
}

void MeterProgressBar::dispatchProgressBarUpdatedEvent() {
    m_eventDispatcher->dispatchCustomEvent(
        MeterEventNameProvider::getMeterEventName(m_meterName, MeterEvents::kProgressBarUpdated));
}

void MeterProgressBar::assertNotScheduled() const {
    GAME_ASSERT(!m_scheduler->isScheduled(m_processSelectorKey, this), "Update can't be scheduled");
}
