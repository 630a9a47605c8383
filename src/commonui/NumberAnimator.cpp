/*
 * Moves a label's number towards a target in steps proportional to the tick length. Starting a
 * roll stores its values in members and schedules the tick, which adds a step, ends the roll when
 * the target is passed and redraws the label. The scheduled key together with this object is the
 * only record that a roll is running, so ending a roll means unscheduling it. The sound loop is a
 * separate action on this node, started and stopped along with the roll.
 */
#include "commonui/NumberAnimator.h"

#include <cmath>

#include "commonui/CommonModuleUtils.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/BitmapText.h"

namespace {
constexpr const char* kTickKey = "NumberAnimator::tick";
}

NumberAnimator::NumberAnimator() : m_scheduler(engine::Director::getInstance()->getScheduler()) {}

NumberAnimator::~NumberAnimator() {
    m_scheduler->unschedule(kTickKey, this);
    if (m_beeAction != nullptr) {
        m_beeAction->release();
    }
}

bool NumberAnimator::isRolling() const { return m_scheduler->isScheduled(kTickKey, this); }

void NumberAnimator::animateLabelToNumber(engine::ui::BitmapText* label, const engine::Size& bounds, long long target,
                                          float duration, bool playSound, int margin, const std::string& /*callerTag*/) {
    m_label = label;
    m_bounds = bounds;
    m_targetValue = target;
    m_duration = duration;
    m_playSound = playSound;
    m_margin = margin;
    m_currentValue = label != nullptr ? CommonModuleUtils::getNumberFromFormattedString(label->getString()) : 0.0;
    m_totalChange = static_cast<double>(m_targetValue) - m_currentValue;
    if (m_currentValue == static_cast<double>(m_targetValue)) {
        // A running roll would keep a step of zero and never end, ticking for ever: it ends
        // here instead. An idle animator has nothing to stop or show.
        if (isRolling()) {
            finishRoll();
            showCurrentValue();
        }
        return;
    }
    if (m_playSound) {
        playBeeSound();
    } else {
        stopBeeSound();
    }
    m_scheduler->schedule([this](float dt) { animateLabelToNumberInternal(dt); }, this, kTickInterval, false,
                          kTickKey);
}

void NumberAnimator::animateLabelToNumberInternal(float dt) {
    if (!isRolling()) {
        return;
    }
    // The step is the whole change times dt over the duration: 0 to 1000 in 2 s with ticks of 0.01
    // s adds about 5 a tick. Reaching exactly 1000 does not end the roll; the next tick goes above
    // it and does.
    m_currentValue += m_totalChange / (m_duration / dt);
    // Above the target ends an upward roll; a downward roll ends at its first tick, also when a
    // duration shorter than the tick would carry it below the target.
    if (m_currentValue > static_cast<double>(m_targetValue) || m_totalChange < 0) {
        finishRoll();
    }
    showCurrentValue();
}

void NumberAnimator::finishRoll() {
    stopBeeSound();
    m_scheduler->unschedule(kTickKey, this);
    // Replaces the overshoot of the last step by the exact target. Both callers redraw the label
    // afterwards.
    m_currentValue = static_cast<double>(m_targetValue);
}

void NumberAnimator::showCurrentValue() {
    engine::ui::BitmapText* label = m_label.get();
    if (label == nullptr) {
        return;
    }
    // The sign is dropped, so -1500 is shown as 1,500.
    label->setString(TextUtils::formatWithCommas(std::fabs(m_currentValue), 0));
    CommonModuleUtils::autofitString(label, m_bounds, static_cast<float>(m_margin));
}

void NumberAnimator::playBeeSound() {
    if (m_beeAction != nullptr && m_beeAction->isRunning()) {
        return;
    }
    stopBeeSound();
    m_beeAction = engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunction::create([] { SoundsHandler::playSfx(kBeeSound); }), engine::Delay::create(kBeeInterval)));
    // This reference keeps the pointer valid for later isRunning calls, even when the node has let
    // go of the action. stopBeeSound or the destructor gives it back.
    m_beeAction->retain();
    runAction(m_beeAction);
}

void NumberAnimator::stopBeeSound() {
    if (m_beeAction == nullptr) {
        return;
    }
    if (m_beeAction->isRunning()) {
        stopAction(m_beeAction);
    }
    m_beeAction->release();
    m_beeAction = nullptr;
}
