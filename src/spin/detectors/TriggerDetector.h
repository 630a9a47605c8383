#pragma once

#include <vector>

#include "level/Trigger.h"
#include "level/Winlines.h"
#include "spin/rules/TriggerData.h"
#include "spin/transitions/TriggerTransition.h"

class IOutcomeStorage;
class SlotGrid;

// Turns the triggers that fire on a spin's outcome into requests to enter another game mode.
// Every trigger of the current game mode whose tile is on the grid asks its rule; each one that
// fires gives one transition, in trigger order, into a new game mode named after the trigger's
// target that holds clones of the properties of the rule row that fired. The fired triggers go
// to the outcome storage, as an empty list when none fired.
class TriggerDetector {
public:
    explicit TriggerDetector(IOutcomeStorage& outcomeStorage);

    // The current game mode's win lines and triggers (not owned).
    void setWinlines(const Winlines* winlines);
    void setTriggers(const std::vector<Trigger>* triggers);

    void detectTriggers(const SlotGrid& grid);
    const std::vector<TriggerTransition>& getTriggerTransitions() const { return m_triggerTransitions; }
    // Whether a tile of any current trigger lies on the reel (the reels' stop sounds ask).
    bool gridHasTriggerTileOnReel(const SlotGrid& grid, int reel) const;

private:
    const Winlines* m_winlines = nullptr;
    const std::vector<Trigger>* m_triggers = nullptr;
    IOutcomeStorage* m_outcomeStorage;
    std::vector<TriggerTransition> m_triggerTransitions;
    // Reused from spin to spin.
    std::vector<TriggerData> m_triggerData;
};
