/*
 * Fills the slots of one state machine step, moving each transition in after checking its opposite
 * slot. Starting excludes resuming and paused excludes ended, so at most two of the four slots are
 * set together. The check looks at the opposite slot only, so passing null still fails while that
 * slot is set.
 */
#include "level/modes/UpdatedTransitions.h"

#include "engine/base/Assert.h"
#include "spin/transitions/TriggerTransition.h"

void UpdatedTransitions::setStartingTransition(TransitionPtr transition) {
    GAME_ASSERT(m_resumingTransition == nullptr, "Cannot have resuming and starting transitions at the same time");
    m_startingTransition = std::move(transition);
}

void UpdatedTransitions::setPausedTransition(TransitionPtr transition) {
    GAME_ASSERT(m_endedTransition == nullptr, "Cannot have ended and paused transitions at the same time");
    m_pausedTransition = std::move(transition);
}

void UpdatedTransitions::setResumingTransition(TransitionPtr transition) {
    GAME_ASSERT(m_startingTransition == nullptr, "Cannot have starting and resuming transitions at the same time");
    m_resumingTransition = std::move(transition);
}

void UpdatedTransitions::setEndedTransition(TransitionPtr transition) {
    GAME_ASSERT(m_pausedTransition == nullptr, "Cannot have paused and ended transitions at the same time");
    m_endedTransition = std::move(transition);
}
