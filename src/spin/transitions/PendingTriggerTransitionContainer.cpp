#include "spin/transitions/PendingTriggerTransitionContainer.h"

#include <iterator>

#include "engine/base/Assert.h"

namespace {
constexpr const char* kEmptyMessage = "Pending transition stack is empty";
}

void PendingTriggerTransitionContainer::initializeGameMode(const std::string& gameModeName) {
    GAME_ASSERT(!gameModeName.empty(), "!gameModeName.empty()");
    m_currentGameModeName = gameModeName;
    m_pendingTransitions.try_emplace(gameModeName);
}

PrioritizedTransitionSet& PendingTriggerTransitionContainer::getCurrentPendingTriggerTranstions() {
    auto foundIt = m_pendingTransitions.find(m_currentGameModeName);
    GAME_ASSERT(foundIt != m_pendingTransitions.end(), "foundIt != m_pendingTransitions.cend()");
    return foundIt->second;
}

const PrioritizedTransitionSet& PendingTriggerTransitionContainer::getCurrentPendingTriggerTranstions() const {
    auto foundIt = m_pendingTransitions.find(m_currentGameModeName);
    GAME_ASSERT(foundIt != m_pendingTransitions.cend(), "foundIt != m_pendingTransitions.cend()");
    return foundIt->second;
}

const TriggerTransition& PendingTriggerTransitionContainer::getNextTriggerTransition() const {
    const PrioritizedTransitionSet& pending = getCurrentPendingTriggerTranstions();
    GAME_ASSERT(!pending.empty(), kEmptyMessage);
    return *pending.rbegin();
}

void PendingTriggerTransitionContainer::updateNextTriggerTransition(const TriggerTransition& transition) {
    PrioritizedTransitionSet& pending = getCurrentPendingTriggerTranstions();
    GAME_ASSERT(!pending.empty(), kEmptyMessage);
    // The set compares by priority only, so erasing by the new value removes the pending one of
    // that priority.
    pending.erase(transition);
    pending.insert(transition);
}

void PendingTriggerTransitionContainer::eraseNextTriggerTransition() {
    GAME_ASSERT(isThereAnyPendingTransitions(), "isThereAnyPendingTransitions()");
    PrioritizedTransitionSet& pending = getCurrentPendingTriggerTranstions();
    pending.erase(std::prev(pending.end()));
}

bool PendingTriggerTransitionContainer::isThereAnyPendingTransitions() const {
    return !getCurrentPendingTriggerTranstions().empty();
}
