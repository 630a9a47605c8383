#include "spin/detectors/RubyDetector.h"

#include "level/SlotTile.h"
#include "spin/grid/SlotGrid.h"
#include "spin/spinner/IOutcomeStorage.h"

RubyDetector::RubyDetector(IOutcomeStorage& outcomeStorage) : m_outcomeStorage(&outcomeStorage) {}

void RubyDetector::detectRubies(const SlotGrid& grid) const {
    m_rubyPositions.clear();
    for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
        const int rows = grid.getRowsCountForReel(reel);
        for (int row = 0; row < rows; ++row) {
            const TilePosition position(reel, row);
            const SlotTile* tile = grid.getSlotTile(position);
            if (tile != nullptr && tile->extraFlags.rubyExtraFlag != nullptr) {
                m_rubyPositions.push_back(position);
            }
        }
    }
    if (!m_rubyPositions.empty()) {
        m_outcomeStorage->addRubies(m_rubyPositions);
    }
}
