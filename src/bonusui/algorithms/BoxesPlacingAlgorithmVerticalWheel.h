#pragma once

#include "bonusui/algorithms/IBoxesPlacingAlgorithm.h"

// Stacks the boxes of one reel edge to edge from the reel's bottom, each scaled to the reel's
// width, whatever their heights; which of them show is the reel's business.
class BoxesPlacingAlgorithmVerticalWheel : public IBoxesPlacingAlgorithm {
public:
    bool placeBoxes(const BonusGameGridAssetsConfig& config, engine::Node* node,
                    const std::vector<IBoxElement*>& boxes) const override;
};
