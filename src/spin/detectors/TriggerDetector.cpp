#include "spin/detectors/TriggerDetector.h"

#include <utility>

#include "engine/base/Assert.h"
#include "level/GameMode.h"
#include "level/SlotTile.h"
#include "spin/TilePosition.h"
#include "spin/detectors/GridTileLookup.h"
#include "spin/grid/SlotGrid.h"
#include "spin/rules/ITriggerRule.h"
#include "spin/spinner/IOutcomeStorage.h"

TriggerDetector::TriggerDetector(IOutcomeStorage& outcomeStorage) : m_outcomeStorage(&outcomeStorage) {}

void TriggerDetector::setWinlines(const Winlines* winlines) {
    GAME_ASSERT(winlines != nullptr, "winlines should not be Null.");
    m_winlines = winlines;
}

void TriggerDetector::setTriggers(const std::vector<Trigger>* triggers) {
    GAME_ASSERT(triggers != nullptr, "triggers should not be Null.");
    m_triggers = triggers;
}

void TriggerDetector::detectTriggers(const SlotGrid& grid) {
    m_triggerTransitions.clear();
    m_triggerData.clear();
    GAME_ASSERT(m_winlines != nullptr, "m_winlines is null.");
    GAME_ASSERT(m_triggers != nullptr, "m_triggers is null.");
    for (const Trigger& trigger : *m_triggers) {
        const SlotTile* tile = findTileOnGrid(grid, trigger.tileId);
        if (tile == nullptr) {
            continue;
        }
        GAME_ASSERT(trigger.triggerRule != nullptr, "Trigger rule should not be null");
        TriggerData data = trigger.triggerRule->getTriggerData(tile, grid, *m_winlines);
        if (!data.isTriggered) {
            continue;
        }
        // A new mode per firing, never a reused one: cloning draws the row's ranged values afresh,
        // and the game mode manager changes the mode it enters. A firing leaves the current mode,
        // so this is off the path of spins that stay in it.
        TriggerTransition transition = makeTriggerTransition(trigger, trigger.tileId, trigger.priority);
        if (data.gameModeProperties != nullptr) {
            transition.gameMode->addPropertyClones(*data.gameModeProperties);
        }
        m_triggerData.push_back(std::move(data));
        m_triggerTransitions.push_back(std::move(transition));
    }
    m_outcomeStorage->addTriggers(m_triggerData);
}

bool TriggerDetector::gridHasTriggerTileOnReel(const SlotGrid& grid, int reel) const {
    GAME_ASSERT(m_triggers != nullptr, "m_triggers is null.");
    const int rows = grid.getRowsCountForReel(reel);
    for (int row = 0; row < rows; ++row) {
        const SlotTile* tile = grid.getSlotTile(TilePosition(reel, row));
        if (tile == nullptr) {
            continue;
        }
        for (const Trigger& trigger : *m_triggers) {
            if (trigger.tileId == tile->id) {
                return true;
            }
        }
    }
    return false;
}
