#pragma once

#include "bonusui/algorithms/IBoxesPlacingAlgorithm.h"

// Rows of the sizes "grid_dims" gives, cells as wide as the widest row's; with "centralize" every
// shorter row is centred. An entry of 0 or below is a row left empty that still takes its
// height, so the rows after it keep their places.
class BoxesPlacingAlgorithmRowBasedGrid : public IBoxesPlacingAlgorithm {
public:
    bool placeBoxes(const BonusGameGridAssetsConfig& config, engine::Node* node,
                    const std::vector<IBoxElement*>& boxes) const override;
};
