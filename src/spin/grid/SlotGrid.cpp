#include "spin/grid/SlotGrid.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "spin/TilePosition.h"

void SlotGrid::configure(const std::vector<int>* rowCountPerReel) {
    GAME_ASSERT(rowCountPerReel != nullptr, "rowCountPerReel should not be Null.");
    m_reels.resize(rowCountPerReel->size());
    m_maxRows = 0;
    for (size_t reel = 0; reel < rowCountPerReel->size(); ++reel) {
        const int rows = (*rowCountPerReel)[reel];
        GAME_ASSERT(rows >= 0, "Row count can't be negative");
        m_reels[reel].assign(static_cast<size_t>(rows), nullptr);
        m_maxRows = std::max(m_maxRows, rows);
    }
}

int SlotGrid::getRowsCountForReel(int reelNumber) const {
    GAME_ASSERT(reelNumber >= 0, "Reel Number can't be negative");
    GAME_ASSERT(reelNumber < static_cast<int>(m_reels.size()), "Reel Number out of range");
    return static_cast<int>(m_reels[static_cast<size_t>(reelNumber)].size());
}

void SlotGrid::checkPosition(const TilePosition& position) const {
    const int reelIndex = position.reel;
    const int rowIndex = position.row;
    GAME_ASSERT(reelIndex >= 0, "Reel Index can't be negative");
    GAME_ASSERT(reelIndex < static_cast<int>(m_reels.size()), "Reel Index out of range");
    GAME_ASSERT(rowIndex >= 0, "Row can't be negative");
    GAME_ASSERT(rowIndex < static_cast<int>(m_reels[static_cast<size_t>(reelIndex)].size()), "Row Index out of range");
}

const SlotTile* SlotGrid::getSlotTile(const TilePosition& position) const {
    checkPosition(position);
    return m_reels[static_cast<size_t>(position.reel)][static_cast<size_t>(position.row)];
}

void SlotGrid::setSlotTile(const SlotTile* slotTile, const TilePosition& position) {
    checkPosition(position);
    m_reels[static_cast<size_t>(position.reel)][static_cast<size_t>(position.row)] = slotTile;
}
