#include "spin/detectors/RubyDetector.h"

#include "level/SlotTile.h"
#include "spin/grid/SlotGrid.h"
#include "spin/spinner/IOutcomeStorage.h"

RubyDetector::RubyDetector(IOutcomeStorage& outcomeStorage) : m_outcomeStorage(&outcomeStorage) {}

void RubyDetector::detectRubies(const SlotGrid& grid) const {
    m_rubyPositions.clear();
    for (int reel = 0; reel < grid.getReelsCount(); ++reel) {
        const std::vector<const SlotTile*>& tiles = grid.getReelTiles(reel);
        for (size_t row = 0; row < tiles.size(); ++row) {
            if (tiles[row] != nullptr && tiles[row]->extraFlags.rubyExtraFlag != nullptr) {
                m_rubyPositions.emplace_back(reel, static_cast<int>(row));
            }
        }
    }
    if (!m_rubyPositions.empty()) {
        m_outcomeStorage->addRubies(m_rubyPositions);
    }
}
