/*
 * Runs an inner interval action on bent progress: the wrapper keeps the time, and the inner action
 * gets start, stop and update calls but no steps.
 */
#include "engine/actions/EaseActions.h"

#include "engine/base/Assert.h"

namespace engine {

bool ActionEase::initWithAction(IntervalAction* action) {
    GAME_ASSERT(action != nullptr, "Ease: action must not be null");
    m_inner = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    IntervalAction::stop();
}

void ActionEase::update(float progress) {
    // This reference keeps the inner action alive until its update() returns.
    RefPtr<IntervalAction> inner = m_inner;
    inner->update(ease(progress));
}

}  // namespace engine
