/*
 * Holds what the box kinds share: loading the scene, the opening, highlight, flash and reveal
 * animations, and turning a logic box into reward visuals. A kind calls setUp, then init, then
 * requireBoxNodes before it uses the nodes, since init succeeds even when some were not found. The
 * animations read their names and sounds from the assets given to setUp, and the coin visual
 * depends on the bet stored there. Placing the visuals is left to the kind.
 */
#include "bonusui/boxes/IBoxElement.h"

#include <limits>

#include "bonusengine/config/BonusGameBoxAssetsConfig.h"
#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusengine/logic/BonusGameBox.h"
#include "bonusengine/outcome/BonusGameReward.h"
#include "bonusui/boxes/IBoxElementListener.h"
#include "bonusui/rewards/CoinsBoxRewardElement.h"
#include "bonusui/rewards/CompletesRoundBoxElement.h"
#include "bonusui/rewards/ExtraPicksBoxRewardElement.h"
#include "bonusui/rewards/FreeSpinsTransBoxRewardElement.h"
#include "bonusui/rewards/GameModeTransBoxRewardElement.h"
#include "bonusui/rewards/GemsBoxRewardElement.h"
#include "bonusui/rewards/JackpotBoxRewardElement.h"
#include "bonusui/rewards/LevelUpBoxElement.h"
#include "bonusui/rewards/MultiplierTransBoxRewardElement.h"
#include "bonusui/rewards/NextRoundOutcomeMultiplierBoxRewardElement.h"
#include "bonusui/rewards/NextRoundPicksBoxRewardElement.h"
#include "bonusui/rewards/OutcomeMultiplierBoxRewardElement.h"
#include "bonusui/rewards/RubiesBoxRewardElement.h"
#include "bonusui/rewards/WinAllBoxElement.h"
#include "bonusui/rewards/XPMultiplierTransBoxRewardElement.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "engine/base/WeakRef.h"
#include "engine/ui/Layout.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

const char* const kRootNodeName = "rootNode";
const char* const kRewardsNodeName = "nodeReward";

}  // namespace

// Keeps the addresses of `box` and `assets`, not copies, so both must outlive this element.
void IBoxElement::setUp(int64_t bet, const BonusGameBox& box, const BonusGameBoxAssetsConfig& assets) {
    m_bet = bet;
    m_box = &box;
    m_assets = &assets;
}

bool IBoxElement::init() {
    // The null test comes first because the scene's file name is read from the assets; without
    // setUp, init therefore returns false.
    if (m_assets == nullptr || !BasicCSBElement::init(m_assets->m_csbFile)) {
        return false;
    }
    m_rootNode = UIChildCaster::getChildByName<engine::Node>(m_csbNode, kRootNodeName);
    // Searched at any depth below the root, so the scene may nest the reward node in other nodes.
    m_rewardsNode = UIChildCaster::findChildByNameRecursively<engine::Node>(m_rootNode, kRewardsNodeName);
    // The panel's name comes from the assets, so each box configuration can name its own.
    m_touchPanel = UIChildCaster::getChildByName<engine::ui::Layout>(m_rootNode, m_assets->m_touchPanelName);
    return true;
}

// --- Animations --------------------------------------------------------------------------------

bool IBoxElement::requireBoxNodes() const {
    // Tested first because the panel is looked up under the root: without a root, the error should
    // name the root and not the panel.
    if (m_rootNode == nullptr) {
        return contentError("'rootNode' is missing from the box scene");
    }
    if (m_touchPanel == nullptr) {
        return contentError("'" + m_assets->m_touchPanelName + "' is missing from the box scene's 'rootNode'");
    }
    return true;
}

// Call only after requireBoxNodes has returned true, as the panel is dereferenced unchecked. With
// a panel of 120 by 80, the box becomes 120 by 80 and the middle of its scene sits at (60, 40).
void IBoxElement::centreOnTouchPanel() {
    setContentSize(m_touchPanel->getContentSize());
    m_csbNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_csbNode->setPosition(engine::Vec2(getContentSize().width / 2, getContentSize().height / 2));
}

void IBoxElement::playAndRest(const std::string& animation, std::function<void()> done) {
    // The callback lives in this box's own timeline, yet it may run while the box is taken down.
    engine::WeakRef<IBoxElement> self(this);
    playAnimationSafe(
        animation,
        [self, done = std::move(done)] {
            // Resting comes before `done`, so an animation that `done` starts on this box keeps
            // its own callback and is not paused. When the box is already gone, `done` still runs.
            if (IBoxElement* box = self.get()) {
                box->getTimeline()->clearLastFrameCallback();
                box->pauseAnimation();
            }
            if (done) done();
        },
        false);
}

// The flag and the state are set before the animation starts, so they can be relied on while it
// plays and inside `done`. The listener is not told here; a kind that reports its opening
// overrides this method.
void IBoxElement::openBox(std::function<void()> done, bool openedWithoutPick) {
    m_openedWithoutPick = openedWithoutPick;
    SoundsHandler::playSfx(m_assets->m_openSfx);
    m_state = eBoxState::opened;
    playAndRest(m_assets->m_openAnimationName, std::move(done));
}

// Leaves the state alone, as flashBox does: a closed box is still closed afterwards.
void IBoxElement::highlightBox(std::function<void()> done) {
    SoundsHandler::playSfx(m_assets->m_highlightSfx);
    playAndRest(m_assets->m_highlightAnimationName, std::move(done));
}

void IBoxElement::flashBox(std::function<void()> done) {
    SoundsHandler::playSfx(m_assets->m_flashSfx);
    playAndRest(m_assets->m_flashMatchedAnimationName, std::move(done));
}

// Unlike opening, this does not go through playAndRest, so the box is not paused here at the last
// frame. The state becomes revealed, which keeps an unpicked box distinct from an opened one.
void IBoxElement::revealReward(std::function<void()> done) {
    m_state = eBoxState::revealed;
    SoundsHandler::playSfx(m_assets->m_revealSfx);
    playAnimationSafe(m_assets->m_revealAnimationName, std::move(done), false);
}

// Reports the pick and changes nothing in the box; the state moves when openBox is called. The
// pickable flag is not read here, so the caller has to test it, and without a listener the pick
// has no effect.
void IBoxElement::pickBox() {
    if (m_listener != nullptr) m_listener->onBoxPicked(this);
}

// --- Rewards -----------------------------------------------------------------------------------

std::vector<IBoxRewardElement*> IBoxElement::buildRewards(const BonusGameBox& box,
                                                          const BonusGameRoundAssetsConfig& roundAssets) const {
    // Multipliers below this are no multiplier at all.
    constexpr float kEpsilon = std::numeric_limits<float>::epsilon();
    // The order of the tests below is the stacking order, so moving one changes which visual
    // covers which. A box with 5 free spins, 10 gems and the completes-round mark yields three
    // visuals in that order.
    const auto& configs = m_assets->m_rewardsConfig;
    const TransitionBoxReward& transition = box.transitionReward;
    std::vector<IBoxRewardElement*> rewards;
    // A reward scene that cannot be built has said so itself; the box shows the others.
    auto add = [&rewards](IBoxRewardElement* reward) {
        // Dropping null results means callers can use each entry unchecked, but the list may be
        // shorter than the rewards the box gives.
        if (reward != nullptr) rewards.push_back(reward);
    };

    if (transition.freeSpinCount > 0)
        add(FreeSpinsTransBoxRewardElement::create(configs.m_freeSpinsReward, transition.freeSpinCount));
    if (transition.multiplier > 0)
        add(MultiplierTransBoxRewardElement::create(configs.m_multiplierReward, transition.multiplier));
    if (transition.xpMultiplier > 0)
        add(XPMultiplierTransBoxRewardElement::create(configs.m_xpMultiplierReward, transition.xpMultiplier));
    if (!transition.gameMode.empty())
        add(GameModeTransBoxRewardElement::create(configs.m_gameModeReward, transition.gameMode));
    if (box.bonusReward.rubies > 0)
        add(RubiesBoxRewardElement::create(configs.m_rubiesReward, box.bonusReward.rubies));
    // The threshold is about 0.00000012, so it filters out zero and rounding residue, not neutral
    // values: 0.5 passes, and so does a multiplier of exactly 1.
    if (box.nextRoundOutcomeMultiplier > kEpsilon)
        add(NextRoundOutcomeMultiplierBoxRewardElement::create(configs.m_nextRoundOutcomeMultiplierReward,
                                                               box.nextRoundOutcomeMultiplier));
    if (box.nextRoundPicks > 0)
        add(NextRoundPicksBoxRewardElement::create(configs.m_nextRoundPicksReward, box.nextRoundPicks));
    if (box.outcomeMultiplier > kEpsilon)
        add(OutcomeMultiplierBoxRewardElement::create(configs.m_outcomeMultiplierReward, box.outcomeMultiplier));
    // The round's assets can hide this visual; the extra picks in the logic box are untouched by
    // that.
    if (box.extraPicks > 0 && roundAssets.m_showExtraPickReward)
        add(ExtraPicksBoxRewardElement::create(configs.m_extraPicksReward, box.extraPicks));
    if (box.bonusReward.gems > 0) add(GemsBoxRewardElement::create(configs.m_gemsReward, box.bonusReward.gems));
    const int64_t coins = BonusGameReward::coinsForBet(m_bet, box.bonusReward.betMultiplier);
    // Tests the computed amount and not the bet multiplier, so a result of zero coins gives
    // neither a log entry nor a visual.
    if (coins > 0) {
        AnalyticsHandler::postCrashlyticsCustomLog("BonusGameEngine : IBoxElement Coin Reward " +
                                                   CommonModuleUtils::getStringFromLongLong(coins) +
                                                   " created for Bet amount " +
                                                   CommonModuleUtils::getStringFromLongLong(m_bet));
        add(CoinsBoxRewardElement::create(configs.m_coinsReward, coins));
    }
    if (box.winAll) add(WinAllBoxElement::create(configs.m_winAll));
    // The number of levels only decides whether the visual appears and is not passed on, so 1 and
    // 3 levels use the same call.
    if (box.levelUp > 0 && roundAssets.m_showLevelUpReward) add(LevelUpBoxElement::create(configs.m_levelUp));
    // Index 0 stands for no jackpot; the first index that gets a visual is 1.
    if (box.bonusReward.jackpotIndex > 0)
        add(JackpotBoxRewardElement::create(configs.m_jackpotReward, box.bonusReward.jackpotIndex));
    if (box.completesRound) add(CompletesRoundBoxElement::create(configs.m_completesRound));
    // m_rewardElements is not filled here: the kind records a visual once it has placed it, as
    // AutoPickBoxElement does.
    return rewards;
}
