#pragma once

#include "bonusui/algorithms/IBoxesPlacingAlgorithm.h"

// Turns each sector box of a pie wheel by its own sector's angle, clockwise, box i by i sectors;
// the sectors keep their own scale and position and the grid record is not read.
class BoxesPlacingAlgoCircularWheel : public IBoxesPlacingAlgorithm {
public:
    bool placeBoxes(const BonusGameGridAssetsConfig& config, engine::Node* node,
                    const std::vector<IBoxElement*>& boxes) const override;
};
