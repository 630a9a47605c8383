#pragma once

#include "bonusui/algorithms/IBoxesPlacingAlgorithm.h"

// "rows" x "cols" equal cells over the host, boxes dealt row by row from the bottom left, each
// fitted into its cell. Only the last row used can be short; "centralize" centres it.
class BoxesPlacingAlgorithmMatrix : public IBoxesPlacingAlgorithm {
public:
    bool placeBoxes(const BonusGameGridAssetsConfig& config, engine::Node* node,
                    const std::vector<IBoxElement*>& boxes) const override;
};
