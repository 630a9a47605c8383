#pragma once

#include <map>
#include <string>

#include "engine/base/Assert.h"
#include "level/modes/NamedSlots.h"
#include "spin/transitions/PrioritizedTransitionSet.h"

// The transitions waiting in each game mode of the level being played. Each game mode keeps its
// own set, so what was pending in a mode survives while other modes run and is found again when
// the machine returns to it.
class PendingTriggerTransitionContainer {
public:
    PendingTriggerTransitionContainer() = default;
    // Copies and moves find the current set again in their own map.
    PendingTriggerTransitionContainer(const PendingTriggerTransitionContainer& other);
    PendingTriggerTransitionContainer(PendingTriggerTransitionContainer&& other) noexcept;
    PendingTriggerTransitionContainer& operator=(const PendingTriggerTransitionContainer& other);
    PendingTriggerTransitionContainer& operator=(PendingTriggerTransitionContainer&& other) noexcept;

    // Makes `gameModeName` current; its set is created empty unless it already exists, in which
    // case it keeps what is pending.
    void initializeGameMode(const std::string& gameModeName);

    // The current game mode's set; callers insert detected transitions into the mutable form.
    PrioritizedTransitionSet& getCurrentPendingTriggerTranstions();
    const PrioritizedTransitionSet& getCurrentPendingTriggerTranstions() const;

    // The pending transition with the smallest priority number of the current set.
    const TriggerTransition& getNextTriggerTransition() const;
    // Replaces the pending transition of the same priority with `transition`.
    void updateNextTriggerTransition(const TriggerTransition& transition);
    void eraseNextTriggerTransition();
    // Inline: asked several times a spin.
    bool isThereAnyPendingTransitions() const {
        GAME_ASSERT(m_currentSet != nullptr, "foundIt != m_pendingTransitions.cend()");
        return !m_currentSet->empty();
    }

private:
    PrioritizedTransitionSet& currentSet() const;
    void findCurrentSet();

    std::map<std::string, PrioritizedTransitionSet> m_pendingTransitions;
    std::string m_currentGameModeName;
    // The current mode's set, found when the mode is made current (map nodes keep their
    // address), so the per-spin look-ups compare no names.
    PrioritizedTransitionSet* m_currentSet = nullptr;
    // The sets found by name so far, for the changes of mode; a copy finds its own again.
    NamedSlots<PrioritizedTransitionSet> m_knownSets;
};
