/*
 * Walks once through the boxes from bottom to top, scaling each and setting it on the height
 * stacked so far.
 */
#include "bonusui/algorithms/BoxesPlacingAlgorithmVerticalWheel.h"

#include "bonusengine/config/BonusGameGridAssetsConfig.h"
#include "bonusui/boxes/IBoxElement.h"

bool BoxesPlacingAlgorithmVerticalWheel::placeBoxes(const BonusGameGridAssetsConfig& config, engine::Node* node,
                                                    const std::vector<IBoxElement*>& boxes) const {
    if (node == nullptr) return boxes.empty();
    const float reelWidth = node->getContentSize().width;
    float stacked = 0;
    for (IBoxElement* box : boxes) {
        if (box == nullptr) continue;
        const float boxWidth = box->getContentSize().width;
        // A reel 200 wide and a box 100 wide at content scale 0.9 give 1.8; a box without width
        // takes the content scale alone.
        box->setScale(boxWidth > 0 ? reelWidth / boxWidth * config.m_contentScale : config.m_contentScale);
        box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Read after the scale is set, since the bounding box has the scaled height.
        const float height = box->getBoundingBox().size.height;
        box->setPosition(reelWidth * 0.5f, stacked + height * 0.5f);
        stacked += height;
    }
    return true;
}
