#include "spin/grid/SlotGrid.h"

#include <atomic>

#include <algorithm>

#include "engine/base/Assert.h"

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
    static std::atomic<uint64_t> configurations{0};
    m_shapeId = configurations.fetch_add(1, std::memory_order_relaxed) + 1;
}
