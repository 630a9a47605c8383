/*
 * Describes a uniform grid to the shared row placer and returns its verdict.
 */
#include "bonusui/algorithms/BoxesPlacingAlgorithmMatrix.h"

#include "bonusengine/config/BonusGameGridAssetsConfig.h"
#include "bonusui/algorithms/BoxPlacement.h"

bool BoxesPlacingAlgorithmMatrix::placeBoxes(const BonusGameGridAssetsConfig& config, engine::Node* node,
                                             const std::vector<IBoxElement*>& boxes) const {
    const int64_t rows = config.m_nRows;
    const int64_t cols = config.m_nCols;
    box_placement::Rows layout;
    layout.rowCount = rows;
    layout.widest = cols;
    // The product is taken in 64 bits, and a count of zero or below gives no capacity, where -2 *
    // -3 would otherwise offer 6 places.
    layout.capacity = rows > 0 && cols > 0 ? rows * cols : 0;
    layout.rowSize = [cols](int64_t) { return cols; };
    return box_placement::placeInRows(config, node, boxes, layout);
}
