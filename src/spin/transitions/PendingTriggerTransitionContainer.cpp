/*
 * Keeps one priority-ordered set of pending transitions per game mode and answers from the current
 * mode's set through a cached pointer. initializeGameMode selects that set, so it has to run
 * before a transition is read, updated or erased. The cached pointers lead into the object's own
 * map, so copies, moves and assignments look the current set up again.
 */
#include "spin/transitions/PendingTriggerTransitionContainer.h"

#include <iterator>

#include "engine/base/Assert.h"

namespace {
constexpr const char* kEmptyMessage = "Pending transition stack is empty";
}

PendingTriggerTransitionContainer::PendingTriggerTransitionContainer(const PendingTriggerTransitionContainer& other)
    : m_pendingTransitions(other.m_pendingTransitions), m_currentGameModeName(other.m_currentGameModeName) {
    // The copied map has nodes of its own; other's pointer would lead into other's sets.
    findCurrentSet();
}

PendingTriggerTransitionContainer::PendingTriggerTransitionContainer(PendingTriggerTransitionContainer&& other) noexcept
    : m_pendingTransitions(std::move(other.m_pendingTransitions)),
      m_currentGameModeName(std::move(other.m_currentGameModeName)) {
    findCurrentSet();
    other.m_currentSet = nullptr;
    // The map's nodes now belong to this object, so the source must drop its pointers to them.
    other.m_knownSets.clear();
}

PendingTriggerTransitionContainer& PendingTriggerTransitionContainer::operator=(
    const PendingTriggerTransitionContainer& other) {
    if (this != &other) {
        m_pendingTransitions = other.m_pendingTransitions;
        // Assigning the map can destroy the nodes these remembered sets refer to.
        m_knownSets.clear();
        m_currentGameModeName = other.m_currentGameModeName;
        findCurrentSet();
    }
    return *this;
}

PendingTriggerTransitionContainer& PendingTriggerTransitionContainer::operator=(
    PendingTriggerTransitionContainer&& other) noexcept {
    if (this != &other) {
        m_pendingTransitions = std::move(other.m_pendingTransitions);
        m_knownSets.clear();
        m_currentGameModeName = std::move(other.m_currentGameModeName);
        findCurrentSet();
        other.m_currentSet = nullptr;
        other.m_knownSets.clear();
    }
    return *this;
}

void PendingTriggerTransitionContainer::findCurrentSet() {
    const auto found = m_pendingTransitions.find(m_currentGameModeName);
    m_currentSet = found == m_pendingTransitions.end() ? nullptr : &found->second;
}

void PendingTriggerTransitionContainer::initializeGameMode(const std::string& gameModeName) {
    GAME_ASSERT(!gameModeName.empty(), "!gameModeName.empty()");
    m_currentGameModeName = gameModeName;
    m_currentSet = m_knownSets.find(gameModeName);
    if (m_currentSet == nullptr) {
        // try_emplace keeps a set already in the map, which matters after a copy: the map came
        // along but the remembered look-ups did not.
        m_currentSet = &m_knownSets.remember(gameModeName, m_pendingTransitions.try_emplace(gameModeName).first->second);
    }
}

PrioritizedTransitionSet& PendingTriggerTransitionContainer::currentSet() const {
    GAME_ASSERT(m_currentSet != nullptr, "foundIt != m_pendingTransitions.cend()");
    return *m_currentSet;
}

PrioritizedTransitionSet& PendingTriggerTransitionContainer::getCurrentPendingTriggerTranstions() {
    return currentSet();
}

const PrioritizedTransitionSet& PendingTriggerTransitionContainer::getCurrentPendingTriggerTranstions() const {
    return currentSet();
}

const TriggerTransition& PendingTriggerTransitionContainer::getNextTriggerTransition() const {
    const PrioritizedTransitionSet& pending = getCurrentPendingTriggerTranstions();
    GAME_ASSERT(!pending.empty(), kEmptyMessage);
    // Larger numbers sort first, so pending priorities 9, 5 and 2 give the transition with 2.
    return *pending.rbegin();
}

void PendingTriggerTransitionContainer::updateNextTriggerTransition(const TriggerTransition& transition) {
    PrioritizedTransitionSet& pending = getCurrentPendingTriggerTranstions();
    GAME_ASSERT(!pending.empty(), kEmptyMessage);
    // The set compares by priority only, so erasing by the new value removes the pending one of
    // that priority.
    pending.erase(transition);
    // Without the erase, insert would find an equal priority and leave the old transition in
    // place.
    pending.insert(transition);
}

void PendingTriggerTransitionContainer::eraseNextTriggerTransition() {
    GAME_ASSERT(isThereAnyPendingTransitions(), "isThereAnyPendingTransitions()");
    PrioritizedTransitionSet& pending = getCurrentPendingTriggerTranstions();
    // Removes the element getNextTriggerTransition returns, so references to it end here;
    // std::prev needs a non-empty set.
    pending.erase(std::prev(pending.end()));
}

