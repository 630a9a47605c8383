/*
 * Sizes the grid's reels and empties their places, then derives the row maximum, the place-to-reel
 * multiplier and the shape id that the inline readers rely on.
 */
#include "spin/grid/SlotGrid.h"

#include <atomic>

#include <algorithm>

#include "engine/base/Assert.h"

void SlotGrid::configure(const std::vector<int>* rowCountPerReel) {
    GAME_ASSERT(rowCountPerReel != nullptr, "rowCountPerReel should not be Null.");
    const std::vector<int>& rowCounts = *rowCountPerReel;
    m_reels.resize(rowCounts.size());
    int maxRows = 0;
    bool uniform = !rowCounts.empty();
    for (size_t reel = 0; reel < rowCounts.size(); ++reel) {
        const int rows = rowCounts[reel];
        uniform = uniform && rows == rowCounts.front();
        GAME_ASSERT(rows >= 0, "Row count can't be negative");
        // Game modes mostly share their shape: a column of the same length is only emptied.
        auto& column = m_reels[reel];
        if (column.size() == static_cast<size_t>(rows)) {
            std::fill(column.begin(), column.end(), nullptr);
        } else {
            column.assign(static_cast<size_t>(rows), nullptr);
        }
        maxRows = std::max(maxRows, rows);
    }
    m_maxRows = maxRows;
    // An empty list or reels all of zero rows also give 0, which keeps the division below from
    // dividing by zero.
    m_uniformRows = uniform ? static_cast<uint32_t>(maxRows) : 0;
    // With 3 rows this is 21846: place 14 gives 305844 >> 16 = reel 4, row 2.
    m_uniformRowsReciprocal = m_uniformRows != 0 ? (uint32_t{1} << kReciprocalShift) / m_uniformRows + 1 : 0;
    static std::atomic<uint64_t> configurations{0};
    // The counter is shared by all grids, so two configured grids never have equal ids.
    m_shapeId = configurations.fetch_add(1, std::memory_order_relaxed) + 1;
}
