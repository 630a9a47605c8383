/*
 * Gathers ruby positions into one reused buffer and passes them to the outcome storage, found
 * either by testing the grid's tiles or from a ready bit mask.
 */
#include "spin/detectors/RubyDetector.h"

#include "level/data/SlotTile.h"
#include "spin/grid/SlotGrid.h"
#include "spin/spinner/IOutcomeStorage.h"

RubyDetector::RubyDetector(IOutcomeStorage& outcomeStorage) : m_outcomeStorage(&outcomeStorage) {}

void RubyDetector::detectRubies(const SlotGrid& grid) const {
    m_rubyPositions.clear();
    grid.appendPositionsWhere([](const SlotTile& tile) { return tile.extraFlags.rubyExtraFlag != nullptr; },
                              m_rubyPositions);
    if (!m_rubyPositions.empty()) {
        m_outcomeStorage->addRubies(m_rubyPositions);
    }
}

// With reels three places high, bit 4 of the mask names reel 1, row 1.
void RubyDetector::detectRubiesAt(const SlotGrid& grid, uint64_t rubyPlaces) const {
    if (rubyPlaces == 0) return;
    m_rubyPositions.clear();
    grid.appendPositionsOfPlaces(rubyPlaces, m_rubyPositions);
    m_outcomeStorage->addRubies(m_rubyPositions);
}
