/*
 * Sums up the configured row sizes as a row layout and leaves the placing itself, and the verdict,
 * to the shared row placer. Sizes of 3, -1 and 2 give three rows, a widest row of 3 and a capacity
 * of 5.
 */
#include "bonusui/algorithms/BoxesPlacingAlgorithmRowBasedGrid.h"

#include <algorithm>

#include "bonusengine/config/BonusGameGridAssetsConfig.h"
#include "bonusui/algorithms/BoxPlacement.h"

bool BoxesPlacingAlgorithmRowBasedGrid::placeBoxes(const BonusGameGridAssetsConfig& config, engine::Node* node,
                                                   const std::vector<IBoxElement*>& boxes) const {
    const std::vector<int32_t>& dims = config.m_gridDims;
    box_placement::Rows layout;
    layout.rowCount = static_cast<int64_t>(dims.size());
    for (int32_t size : dims) {
        const int64_t places = std::max<int64_t>(size, 0);  // a negative size is an empty row
        layout.widest = std::max(layout.widest, places);
        layout.capacity += places;
    }
    // The list is borrowed from the config, not copied, so the layout must not outlive it.
    layout.rowSize = [&dims](int64_t row) { return static_cast<int64_t>(dims[static_cast<size_t>(row)]); };
    return box_placement::placeInRows(config, node, boxes, layout);
}
