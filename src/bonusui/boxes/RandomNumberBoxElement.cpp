/*
 * Builds a box that shows its rewards at once and reports its opening when the base class calls
 * back. The create and init path sets the box up, sizes it on its touch panel, stacks the rewards
 * through placeRewardElements and starts the idle animation. Later, openBox wraps the caller's
 * callback so that the caller is served first and the listener second. No touch listener or frame
 * event processor is installed here.
 */
#include "bonusui/boxes/RandomNumberBoxElement.h"

#include "bonusengine/config/BonusGameBoxAssetsConfig.h"
#include "bonusui/boxes/IBoxElementListener.h"
#include "bonusui/rewards/IBoxRewardElement.h"
#include "commonui/UIChildCaster.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/ui/Layout.h"

namespace {

const char* const kRewardsPanelName = "rewardsPanel";

}  // namespace

RandomNumberBoxElement* RandomNumberBoxElement::create(int64_t bet, const BonusGameBox& box,
                                                       const BonusGameBoxAssetsConfig& boxAssets,
                                                       const BonusGameRoundAssetsConfig& roundAssets) {
    return createElement<RandomNumberBoxElement>(bet, box, boxAssets, roundAssets);
}

bool RandomNumberBoxElement::init(int64_t bet, const BonusGameBox& box, const BonusGameBoxAssetsConfig& boxAssets,
                                  const BonusGameRoundAssetsConfig& roundAssets) {
    // Stores the box and its assets, which the init called next reads through m_box and m_assets.
    setUp(bet, box, boxAssets);
    return init(roundAssets);
}

bool RandomNumberBoxElement::init(const BonusGameRoundAssetsConfig& roundAssets) {
    m_roundAssets = &roundAssets;
    if (!IBoxElement::init()) {
        return false;
    }
    if (!requireBoxNodes()) {
        return false;
    }
    // Relies on the node check just above, as does the reward placement that follows.
    centreOnTouchPanel();
    if (!placeRewardElements(m_rewardsNode, buildRewards(*m_box, roundAssets))) {
        return false;
    }
    playAnimationSafe(m_assets->m_idleAnimationName, nullptr, true);
    return true;
}

// Stacks the rewards upwards around the origin of the rewards node. With a panel 400 high, 4
// designed slots and weights 1 and 3, a slot is 100 and the stack 400: the rewards get heights 100
// and 300, and y = 50 - 200 = -150 and 100 + 150 - 200 = 50.
bool RandomNumberBoxElement::placeRewardElements(engine::Node* rewardsNode,
                                                 const std::vector<IBoxRewardElement*>& rewards) {
    if (rewardsNode == nullptr) {
        return contentError("rewardsNode cannot be nullptr here");
    }
    auto* panel = UIChildCaster::getChildByName<engine::ui::Layout>(rewardsNode, kRewardsPanelName);
    if (panel == nullptr) {
        return contentError("'rewardsPanel' is missing from the box scene's 'nodeReward'");
    }
    const int32_t designedCount = m_assets->m_designedRewardsCount;
    if (designedCount < 1) {
        return contentError("nDesignedRewardsCount should be greater than 0");
    }
    if (rewards.empty()) {
        return true;
    }
    const float slotHeight = panel->getBoundingBox().size.height / static_cast<float>(designedCount);
    // Fewer rewards than slots share the panel by their weights; otherwise each takes one slot.
    const bool mixing = rewards.size() < static_cast<size_t>(designedCount);
    auto weightOf = [mixing](const IBoxRewardElement* reward) { return mixing ? reward->getMixingWeight() : 1.0f; };
    double weights = 0;
    for (const IBoxRewardElement* reward : rewards) weights += weightOf(reward);
    const auto totalWeight = static_cast<float>(weights);
    // Tested before any reward is attached, so bad weights leave the scene untouched. The negated
    // comparison also catches NaN.
    if (!(totalWeight > 0)) {
        return contentError("totalMixingWeight should be greater than 0");
    }
    const float stackHeight = slotHeight * totalWeight;
    float offset = 0;
    for (IBoxRewardElement* reward : rewards) {
        const float weight = weightOf(reward);
        const float height = stackHeight * weight / totalWeight;
        reward->setPositionY(offset + height / 2 - stackHeight / 2);
        if (reward->getMixingWeight() > 1.0f) {
            const engine::Node* bound = reward->getBoundNode();
            // A reward heavier than 1 must have a bound with a height, because its scale is
            // divided by it; a missing bound counts as height 0 and ends in the same content
            // error. With a slot of 100, weight 3 and a bound 150 high, the scale is 300 / 150 =
            // 2.
            const float boundHeight = bound != nullptr ? bound->getBoundingBox().size.height : 0.0f;
            if (!(boundHeight > 0)) {
                return contentError("rewardBoundingArea.size.height should be greater than 0");
            }
            reward->setScale(slotHeight * weight / boundHeight);
        }
        // The reward is made visible here because no frame event will open it later.
        reward->displayReward();
        rewardsNode->addChild(reward);
        m_rewardElements.push_back(reward);
        offset += height;
    }
    return true;
}

void RandomNumberBoxElement::openBox(std::function<void()> done, bool openedWithoutPick) {
    // Weak, so that a pending opening does not keep the box alive. The callback turns it into a
    // strong reference before `done` runs, which holds the box until the listener has been told.
    // If the box is already gone, `done` still runs and the listener hears nothing.
    engine::WeakRef<RandomNumberBoxElement> self(this);
    IBoxElement::openBox(
        [self, done = std::move(done)] {
            // `done` may take the round down; the listener is told only of a box still there.
            engine::RefPtr<RandomNumberBoxElement> box(self.get());
            if (done) done();
            if (box && box->m_listener != nullptr) box->m_listener->onBoxOpened(box.get());
        },
        openedWithoutPick);
}
