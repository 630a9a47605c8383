#pragma once

#include <vector>

#include "engine/base/Types.h"

// The geometry of one reel, copied by value into the reel strip that shows it. Heights are
// measured from the reel rectangle's bottom; the last Y position is the hidden cell above the
// top visible row, where a refilling strip brings its next tile in.
struct SpinlineData {
    SpinlineData(int rowCount, const engine::Vec2& reelAnchor, float bottomCellCentre, float topLimit,
                 const engine::Size& reelSize, std::vector<float> tileYPositions, const engine::Vec2& reelCellSize);

    int m_rowCount;
    engine::Vec2 m_reelAnchor;  // (centre x, bottom y) of the reel rectangle
    float m_bottomCellCentre;
    float m_topLimit;  // bottom cell centre + rows × reel cell height
    engine::Size m_reelSize;
    std::vector<float> m_tileYPositions;  // rows + 1 values, bottom to top
    engine::Vec2 m_reelCellSize;          // (cell width, reel cell height)
};
