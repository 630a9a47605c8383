#pragma once

#include <memory>
#include <vector>

struct TriggerTransition;

// What one step of the game-mode state machine changed. Each slot is null when the step did not
// set it; the setters refuse the pairs that cannot happen in one step.
class UpdatedTransitions {
public:
    using TransitionPtr = std::shared_ptr<TriggerTransition>;

    void setStartingTransition(TransitionPtr transition);  // has just become active
    void setPausedTransition(TransitionPtr transition);    // was active, now covered by the starting one
    void setResumingTransition(TransitionPtr transition);  // active again because the one above ended
    void setEndedTransition(TransitionPtr transition);     // has just ended
    // Every slot null again, as after a step that changed nothing.
    void clear() {
        m_startingTransition.reset();
        m_pausedTransition.reset();
        m_resumingTransition.reset();
        m_endedTransition.reset();
    }

    bool isEmpty() const {
        return m_startingTransition == nullptr && m_pausedTransition == nullptr && m_resumingTransition == nullptr &&
               m_endedTransition == nullptr;
    }
    // Moves every slot that is set to the end of `slots`, leaving all of them null.
    void moveSlotsInto(std::vector<TransitionPtr>& slots) {
        for (TransitionPtr* slot : {&m_startingTransition, &m_pausedTransition, &m_resumingTransition, &m_endedTransition}) {
            if (*slot != nullptr) {
                slots.push_back(std::move(*slot));
            }
        }
    }

    const TransitionPtr& getStartingTransition() const { return m_startingTransition; }
    const TransitionPtr& getPausedTransition() const { return m_pausedTransition; }
    const TransitionPtr& getResumingTransition() const { return m_resumingTransition; }
    const TransitionPtr& getEndedTransition() const { return m_endedTransition; }

private:
    TransitionPtr m_startingTransition;
    TransitionPtr m_pausedTransition;
    TransitionPtr m_resumingTransition;
    TransitionPtr m_endedTransition;
};
