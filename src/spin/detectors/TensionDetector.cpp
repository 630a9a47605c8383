/*
 * Works out from which reel the tension sequence starts on a grid. While the sequence is enabled,
 * win lines and triggers have to be set before detection. Detection then asks the rule of each
 * trigger whose tile is on the grid and folds the answers into one smallest reel, which stays
 * readable until the next detection.
 */
#include "spin/detectors/TensionDetector.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "level/data/SlotTile.h"
#include "spin/detectors/GridTileLookup.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/grid/SlotGrid.h"
#include "spin/rules/ITriggerRule.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/tiles/MegaTileProperty.h"

TensionDetector::TensionDetector(SpinnerStateContainer& spinnerStateContainer)
    : m_spinnerStateContainer(&spinnerStateContainer) {}

void TensionDetector::setWinlines(const Winlines* winlines) {
    GAME_ASSERT(winlines != nullptr, "winlines should not be Null.");
    m_winlines = winlines;
}

void TensionDetector::setTriggers(const std::vector<Trigger>* triggers) {
    GAME_ASSERT(triggers != nullptr, "triggers should not be Null.");
    m_triggers = triggers;
}

bool TensionDetector::hasWideMegaTile() const {
    bool found = false;
    // The walk goes on after a hit, so the guard keeps a later narrow tile from setting the flag
    // back to false.
    m_spinnerStateContainer->getSimulationGrid().visitAll([&found](const SimulationTile& tile, const TilePosition&) {
        if (!found) {
            const MegaTileProperty* mega = tile.findProperty<MegaTileProperty>(TileProperty::Type::Mega);
            found = mega != nullptr && mega->getReelCount() > 1;
        }
    });
    return found;
}

void TensionDetector::detectTension(const SlotGrid& grid) {
    if (!m_isTensionSequenceEnabled) {
        return;
    }
    // Reset before the mega tile exit below, so that such a grid does not report the reel found
    // for an earlier one.
    m_startReel = -1;
    if (hasWideMegaTile()) {
        return;
    }
    GAME_ASSERT(m_winlines != nullptr, "m_winlines is null");
    GAME_ASSERT(m_triggers != nullptr, "m_triggers is null");
    for (const Trigger& trigger : *m_triggers) {
        const SlotTile* tile = findTileOnGrid(grid, trigger.tileId);
        if (tile == nullptr) {
            continue;
        }
        GAME_ASSERT(trigger.triggerRule != nullptr, "Trigger rule should not be null");
        const int tensionReel = trigger.triggerRule->getTensionPosition(tile, grid, *m_winlines);
        updateStartReelPosition(tensionReel, grid.getReelsCount());
    }
}

int TensionDetector::getStartReelPosition() const {
    GAME_ASSERT(m_isTensionSequenceEnabled,
                "Attempting the get tension sequence reel position when tension sequence is not enabled.");
    return m_startReel;
}

void TensionDetector::updateStartReelPosition(int tensionReel, int reelsCount) {
    if (tensionReel == -1 || tensionReel + 1 == reelsCount) {
        return;
    }
    // No reel found yet (-1) is handled apart because std::min would keep it forever. On five
    // reels, answers 2 and then 1 give 3 and then 2, while an answer of 4 was dropped above since
    // no reel follows it.
    m_startReel = m_startReel == -1 ? tensionReel + 1 : std::min(m_startReel, tensionReel + 1);
}
