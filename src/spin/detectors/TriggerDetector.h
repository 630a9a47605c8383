#pragma once

#include <cstdint>
#include <vector>

#include "level/data/Trigger.h"
#include "level/data/Winlines.h"
#include "spin/detectors/GridTileSummary.h"
#include "spin/rules/TriggerData.h"
#include "spin/transitions/TriggerTransition.h"

class IOutcomeStorage;
class SlotGrid;

// Turns the triggers that fire on a spin's outcome into requests to enter another game mode.
// Every trigger of the current game mode whose tile is on the grid asks its rule; each one that
// fires gives one transition, in trigger order, into a game mode named after the trigger's
// target that holds clones of the properties of the rule row that fired, freshly drawn: the mode
// of the trigger's last firing when nothing else holds it any more, otherwise a new one. The fired triggers go
// to the outcome storage, as an empty list when none fired.
class TriggerDetector {
public:
    explicit TriggerDetector(IOutcomeStorage& outcomeStorage);

    // The current game mode's win lines and triggers (not owned).
    void setWinlines(const Winlines* winlines);
    void setTriggers(const std::vector<Trigger>* triggers);
    // Drops the modes kept from earlier firings (another level: its triggers may sit where the
    // previous level's were).
    void forgetKeptTransitions() {
        m_keptTransitions.assign(m_keptTransitions.size(), TriggerTransition());
        m_maskTriggers = nullptr;
    }

    void detectTriggers(const SlotGrid& grid);
    // The same, leaving out the grid walk of every trigger whose tile the summary of this grid
    // (over the current mode's tiles) does not show.
    void detectTriggers(const SlotGrid& grid, const GridTileSummary* summary);
    const std::vector<TriggerTransition>& getTriggerTransitions() const { return m_triggerTransitions; }
    // Whether a tile of any current trigger lies on the reel (the reels' stop sounds ask).
    bool gridHasTriggerTileOnReel(const SlotGrid& grid, int reel) const;

private:
    const Winlines* m_winlines = nullptr;
    const std::vector<Trigger>* m_triggers = nullptr;
    IOutcomeStorage* m_outcomeStorage;
    // The transition of the trigger's firing with its game mode, built afresh or, when nothing
    // else holds the mode of the trigger's last firing, that mode drawn again in place.
    const TriggerTransition& keptTransitionFor(size_t triggerIndex, const TriggerData& data);

    std::vector<TriggerTransition> m_triggerTransitions;
    // Reused from spin to spin.
    std::vector<TriggerData> m_triggerData;
    std::vector<std::vector<TilePosition>> m_spareTilePositions;
    // Per trigger of the current set, the transition of its last firing.
    std::vector<TriggerTransition> m_keptTransitions;
    // Per trigger, the tiles of m_maskTiles with its tile id; rebuilt after setTriggers.
    std::vector<uint64_t> m_triggerTileMasks;
    // Per trigger, the fewest tiles its rule fires on (0: it cannot tell); rebuilt with the masks.
    std::vector<size_t> m_triggerFewestTiles;
    const std::vector<SlotTile>* m_maskTiles = nullptr;
    const SlotTile* m_maskKnownOther = nullptr;
    const std::vector<Trigger>* m_maskTriggers = nullptr;
};
