/*
 * Takes over one reel's ready-made measurements, computing nothing, and asserts that there is at
 * least one row and one tile height.
 */
#include "gamescene/SpinlineData.h"

#include <utility>

#include "engine/base/Assert.h"

SpinlineData::SpinlineData(int rowCount, const engine::Vec2& reelAnchor, float bottomCellCentre, float topLimit,
                           const engine::Size& reelSize, std::vector<float> tileYPositions,
                           const engine::Vec2& reelCellSize)
    : m_rowCount(rowCount),
      m_reelAnchor(reelAnchor),
      m_bottomCellCentre(bottomCellCentre),
      m_topLimit(topLimit),
      m_reelSize(reelSize),
      m_tileYPositions(std::move(tileYPositions)),
      m_reelCellSize(reelCellSize) {
    GAME_ASSERT(m_rowCount > 0, "m_rowCount is invalid.");
    // Tests the member because the parameter was already moved from in the initialiser list.
    GAME_ASSERT(!m_tileYPositions.empty(), "Tile Y positions are empty");
}
