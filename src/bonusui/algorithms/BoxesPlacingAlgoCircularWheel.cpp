/*
 * Spreads the sectors of a wheel by rotation alone: the half angle in radians is doubled and
 * converted, so with sectors of 30 degrees box 3 is turned by 90.
 */
#include "bonusui/algorithms/BoxesPlacingAlgoCircularWheel.h"

#include "bonusui/boxes/IBoxElement.h"

namespace {
const float kDegreesPerRadian = 57.29578f;
}

bool BoxesPlacingAlgoCircularWheel::placeBoxes(const BonusGameGridAssetsConfig& /*config*/, engine::Node* /*node*/,
                                               const std::vector<IBoxElement*>& boxes) const {
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i] == nullptr) continue;
        const float sector = 2 * boxes[i]->getSectorHalfAngle() * kDegreesPerRadian;
        boxes[i]->setRotation(static_cast<float>(i) * sector);
    }
    return true;
}
