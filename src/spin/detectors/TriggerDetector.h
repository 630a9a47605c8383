#pragma once

#include <cstdint>
#include <vector>

#include "level/data/Trigger.h"
#include "level/data/Winlines.h"
#include "spin/detectors/GridTileSummary.h"
#include "spin/rules/TriggerData.h"
#include "spin/transitions/TriggerTransition.h"

class IOutcomeStorage;
class ITriggerRule;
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
    void forgetKeptTransitions();

    void detectTriggers(const SlotGrid& grid);
    // The same, leaving out the grid walk of every trigger whose tile the summary of this grid
    // (over the current mode's tiles) does not show.
    void detectTriggers(const SlotGrid& grid, const GridTileSummary* summary);
    const std::vector<TriggerTransition>& getTriggerTransitions() const { return m_triggerTransitions; }
    // Whether a tile of any current trigger lies on the reel (the reels' stop sounds ask).
    bool gridHasTriggerTileOnReel(const SlotGrid& grid, int reel) const;

private:
    struct TriggerSet;
    const Winlines* m_winlines = nullptr;
    const std::vector<Trigger>* m_triggers = nullptr;
    IOutcomeStorage* m_outcomeStorage;
    // The transition of the trigger's firing with its game mode, built afresh or, when nothing
    // else holds the mode of the trigger's last firing, that mode drawn again in place.
    const TriggerTransition& keptTransitionFor(size_t triggerIndex, const TriggerData& data);
    // Hands the last spin's firings back: their lists' room is kept.
    void forgetLastFirings();
    // The per-trigger checks of the summary's tile set.
    void buildTriggerChecks(TriggerSet& set, const GridTileSummary& summary);
    // Whether the place could show the tile a rule that fires only there is handed.
    static bool placeMayFire(const SlotGrid& grid, int reel, int row, int tileId);
    // Asks the trigger's rule about the grid, noting its firing.
    void askTrigger(const SlotGrid& grid, size_t index);

    std::vector<TriggerTransition> m_triggerTransitions;
    // Reused from spin to spin.
    std::vector<TriggerData> m_triggerData;
    std::vector<std::vector<TilePosition>> m_spareTilePositions;
    // Per trigger, what a summary of the grid settles before its rule is asked.
    struct TriggerCheck {
        // The tiles of the summary's set with its tile id.
        uint64_t mask = 0;
        // The fewest tiles its rule fires on (0: it cannot tell).
        size_t fewest = 0;
        // Whether its rule fires only where the place (reel, row) shows its tile.
        bool onlyPlace = false;
        int reel = -1;
        int row = -1;
        // What the check was worked out for.
        int tileId = 0;
        const ITriggerRule* rule = nullptr;
    };
    // What is kept for one game mode's triggers while the level lasts, so that a mode entered
    // again finds its checks and the modes of its last firings: the machine goes back and forth
    // between a level's few modes.
    struct TriggerSet {
        const std::vector<Trigger>* triggers = nullptr;
        // Per trigger, the transition of its last firing.
        std::vector<TriggerTransition> kept;
        std::vector<TriggerCheck> checks;
        // The summary's tile set and known other tile the checks were worked out for.
        const std::vector<SlotTile>* maskTiles = nullptr;
        const SlotTile* maskKnownOther = nullptr;
        bool checksBuilt = false;
    };
    std::vector<TriggerSet> m_triggerSets;
    // The set of m_triggers.
    size_t m_currentSet = 0;
    // Whether the set's checks still describe its triggers (the list may have changed in place).
    static bool checksMatch(const TriggerSet& set);
};
