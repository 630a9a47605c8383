#pragma once

#include "bonusui/algorithms/IBoxesPlacingAlgorithm.h"

// Each box goes into a placeholder of the round scene: the host's children that the scene
// built, in child order, which leaves out the background and the grid that the round adds to
// the same host. The box turns and scales with its placeholder while its "nodeReward" is set
// against the placeholder's transform, so the rewards keep their size and stay upright.
class BoxesPlacingAlgorithmFixedPosition : public IBoxesPlacingAlgorithm {
public:
    bool placeBoxes(const BonusGameGridAssetsConfig& config, engine::Node* node,
                    const std::vector<IBoxElement*>& boxes) const override;
};
