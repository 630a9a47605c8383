/*
 * Builds a box that shows its single reward from the start and later plays its opening. Creation
 * stores the bet, logic box and assets, loads the scene, checks its nodes, sizes the box, then
 * builds and places the reward; the first failure ends the chain with false.
 */
#include "bonusui/boxes/AutoPickBoxElement.h"

#include "bonusengine/config/BonusGameBoxAssetsConfig.h"
#include "bonusui/boxes/IBoxElementListener.h"
#include "bonusui/rewards/IBoxRewardElement.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/ui/Layout.h"

namespace {

const char* const kRewardsPanelName = "rewardsPanel";

}  // namespace

AutoPickBoxElement* AutoPickBoxElement::create(int64_t bet, const BonusGameBox& box,
                                               const BonusGameBoxAssetsConfig& boxAssets,
                                               const BonusGameRoundAssetsConfig& roundAssets) {
    return createElement<AutoPickBoxElement>(bet, box, boxAssets, roundAssets);
}

bool AutoPickBoxElement::init(int64_t bet, const BonusGameBox& box, const BonusGameBoxAssetsConfig& boxAssets,
                              const BonusGameRoundAssetsConfig& roundAssets) {
    // Must come first: loading the scene reads the assets stored here, and building the reward
    // reads the box and the bet.
    setUp(bet, box, boxAssets);
    return init(roundAssets);
}

bool AutoPickBoxElement::init(const BonusGameRoundAssetsConfig& roundAssets) {
    m_roundAssets = &roundAssets;
    if (!IBoxElement::init()) {
        return false;
    }
    // Checked before centring, which dereferences both the touch panel and the scene.
    if (!requireBoxNodes()) {
        return false;
    }
    centreOnTouchPanel();
    // buildRewards leaves out a reward whose scene could not be built, so the list can be empty
    // here although the logic box gives something.
    return placeRewardElements(m_rewardsNode, buildRewards(*m_box, roundAssets));
}

bool AutoPickBoxElement::placeRewardElements(engine::Node* rewardsNode,
                                             const std::vector<IBoxRewardElement*>& rewards) {
    // The checks come before the first change to the reward or the panel, so a refused list leaves
    // the scene as it was loaded.
    if (rewardsNode == nullptr) {
        return contentError("rewardsNode cannot be nullptr here");
    }
    if (rewards.size() > 1) {
        return contentError("only one reward supported");
    }
    if (rewards.empty()) {
        return contentError("the box gives no reward to show");
    }
    auto* panel = UIChildCaster::getChildByName<engine::ui::Layout>(rewardsNode, kRewardsPanelName);
    if (panel == nullptr) {
        return contentError("'rewardsPanel' is missing from the box scene's 'nodeReward'");
    }
    IBoxRewardElement* reward = rewards.front();
    reward->setRewardVisible();
    const engine::Size panelSize = panel->getBoundingBox().size;
    // A reward without a bound node is not scaled and keeps its own size.
    if (engine::Node* bound = reward->getBoundNode()) {
        CommonModuleUtils::fitNodeInside(reward, bound->getBoundingBox().size, panelSize);
    }
    // The position is in the panel's space, as the reward becomes its child: a panel of 200 by 100
    // puts it at (100, 50).
    reward->setPosition(engine::Vec2(panelSize.width / 2, panelSize.height / 2));
    panel->addChild(reward);
    m_rewardElements.push_back(reward);
    return true;
}

void AutoPickBoxElement::openBox(std::function<void()> done, bool openedWithoutPick) {
    m_openedWithoutPick = openedWithoutPick;
    SoundsHandler::playSfx(m_assets->m_openSfx);
    // Set before the animation starts, so the box already counts as opened while it plays.
    m_state = eBoxState::opened;
    engine::WeakRef<AutoPickBoxElement> self(this);
    playAndRest(m_assets->m_openAnimationName, [self, done = std::move(done)] {
        // `done` may take the round down; the listener is told only of a box still there.
        engine::RefPtr<AutoPickBoxElement> box(self.get());
        if (done) done();
        // The listener is read after `done`, so one that `done` has replaced or cleared is
        // respected.
        if (box && box->m_listener != nullptr) box->m_listener->onBoxOpened(box.get());
    });
}
