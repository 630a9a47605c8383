#include "bonusui/algorithms/BoxesPlacingAlgorithmFixedPosition.h"

#include "bonusengine/config/BonusGameGridAssetsConfig.h"
#include "bonusui/algorithms/BoxPlacement.h"
#include "bonusui/boxes/IBoxElement.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace {

const char* const kLogTag = "bonusengine";
// The round's background sprite, which the round adds to the host behind the placeholders.
const char* const kBackgroundNodeName = "nodeBG";

// The host's children that its scene built; what the round adds later (the background, the
// grid and its boxes) was not loaded from the scene and is no placeholder.
std::vector<engine::Node*> placeholdersOf(const engine::Node& host) {
    std::vector<engine::Node*> placeholders;
    for (engine::Node* child : host.getChildren()) {
        if (child->getEditorInfo() != nullptr && child->getName() != kBackgroundNodeName) {
            placeholders.push_back(child);
        }
    }
    return placeholders;
}

float inverse(float scale) { return scale != 0 ? 1 / scale : 1; }

// Undoes the placeholder's scale, skew and rotation on the box's rewards.
void keepRewardsUpright(IBoxElement& box, const engine::Node& placeholder) {
    engine::Node* rewards = box.getRewardsNode();
    if (rewards == nullptr) {
        engine::log(engine::LogLevel::Warn, kLogTag,
                    "box %s has no nodeReward: its rewards turn and scale with placeholder %s",
                    box.getCsbFile().c_str(), placeholder.getName().c_str());
        return;
    }
    rewards->setScale(inverse(placeholder.getScaleX()), inverse(placeholder.getScaleY()));
    rewards->setSkewX(-placeholder.getSkewX());
    rewards->setSkewY(-placeholder.getSkewY());
    rewards->setRotationSkewX(-placeholder.getRotationSkewX());
    rewards->setRotationSkewY(-placeholder.getRotationSkewY());
}

}  // namespace

bool BoxesPlacingAlgorithmFixedPosition::placeBoxes(const BonusGameGridAssetsConfig& config, engine::Node* node,
                                                    const std::vector<IBoxElement*>& boxes) const {
    if (boxes.empty()) return true;
    if (node == nullptr) return box_placement::gridTooSmall();
    const std::vector<engine::Node*> placeholders = placeholdersOf(*node);
    if (placeholders.size() < boxes.size()) return box_placement::gridTooSmall();
    for (size_t i = 0; i < boxes.size(); ++i) {
        IBoxElement* box = boxes[i];
        if (box == nullptr) continue;
        box->setScale(config.m_contentScale);
        box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        box->setPosition(0, 0);
        // Held while it has no parent; its actions (the box's timeline) go on in the new place.
        const engine::RefPtr<IBoxElement> held(box);
        box->removeFromParent(false);
        placeholders[i]->addChild(box);
        keepRewardsUpright(*box, *placeholders[i]);
    }
    return true;
}
