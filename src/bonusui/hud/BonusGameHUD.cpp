/*
 * Shows a round's rewards and carries them from an opened box to the display. init loads the
 * scene, works out which kinds of reward the round can give and builds a panel for each panel node
 * the scene has; later updates go to all the panels in turn. The panels read the shared outcome
 * and round values, so a caller changes those first and then asks for an update. Box flights and
 * the multiplier animation work through callbacks and frame events, with a counter and a stored
 * action marking what is still pending.
 */
#include "bonusui/hud/BonusGameHUD.h"

#include <memory>

#include "bonusengine/logic/GenericBonusGameData.h"
#include "bonusengine/outcome/BonusRoundRewardValues.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "bonusengine/ui/FuncFrameEventProcessor.h"
#include "bonusui/hud/BoxToHudAnimator.h"
#include "bonusui/hud/RewardHudUtils.h"
#include "bonusui/hud/hints/BonusGameHUDHintPopup.h"
#include "bonusui/hud/hints/BonusGameInterSpinHintPopup.h"
#include "bonusui/hud/hints/BonusGameStartSpinHintPopup.h"
#include "bonusui/hud/panels/BonusGameRewardsPanel.h"
#include "bonusui/hud/panels/MultipleRewardsPanel.h"
#include "bonusui/hud/panels/TransitionRewardsPanel.h"
#include "bonusui/hud/panels/WinningsPanel.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "engine/app/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"

BonusGameHUD* BonusGameHUD::create(const BonusGameHUDAssetsConfig& assets, const GenericBonusGameData& roundData,
                                   GenericBonusGameOutput& output, BonusRoundRewardValues& roundValues) {
    return createElement<BonusGameHUD>(assets, roundData, output, roundValues);
}

bool BonusGameHUD::init(const BonusGameHUDAssetsConfig& assets, const GenericBonusGameData& roundData,
                        GenericBonusGameOutput& output, BonusRoundRewardValues& roundValues) {
    // Only addresses are kept, so the config, the round data, the outcome and the round values
    // must all outlive the HUD.
    m_assets = &assets;
    m_roundData = &roundData;
    m_outcome = &output;
    m_roundValues = &roundValues;
    m_picksLeftSfxPlayer.emplace(assets.m_picksLeftSfx);
    // The overload without arguments does the building and reads the members set above, so it has
    // to come last.
    return init();
}

bool BonusGameHUD::init() {
    if (m_assets == nullptr) {
        return false;  // a HUD is only built over its round
    }
    if (!BonusGameBasicLayer::init(m_assets->m_csbFile)) {
        return false;
    }
    const IHUDPanel::RewardsMap rewardsMap = computeRewardsMap(*m_roundData);
    // The order of these three calls matters where two panels show the same reward:
    // getNodeForReward takes the label of the first panel that has one.
    initRewardsPanel(rewardsMap);
    initTransitionRewardsPanel(rewardsMap);
    initMultipleRewardsPanel(rewardsMap);
    registerFrameEvents();
    fixHudHint();
    return true;
}

IHUDPanel::RewardsMap BonusGameHUD::computeRewardsMap(const GenericBonusGameData& roundData) {
    IHUDPanel::RewardsMap map;
    const bool spinBased = roundData.gameType == GenericBonusGameType::WheelSpin ||
                           roundData.gameType == GenericBonusGameType::VerticalWheelSpin;
    // A flag set by one box stays set: if one box gives 5 gems and the others none, gems is true.
    // In a round without boxes no flag is touched, not even picks and spinBased, which depend on
    // the round as well.
    for (const BonusGameBox& box : roundData.boxes) {
        map.coins |= box.bonusReward.betMultiplier > 0.0f;
        map.gems |= box.bonusReward.gems > 0;
        map.rubies |= box.bonusReward.rubies > 0;
        // The threshold is 1, not 0, because multiplying by 1 changes nothing and needs no
        // display.
        map.outcomeMultiplier |= box.outcomeMultiplier > 1.0f;
        map.freeSpins |= box.transitionReward.freeSpinCount > 0;
        map.transitionMultiplier |= box.transitionReward.multiplier > 0;
        map.xpMultiplier |= box.transitionReward.xpMultiplier > 0;
        map.gameMode |= !box.transitionReward.gameMode.empty();
        // Three player picks set this for the whole round; with a single pick it takes a box that
        // gives extra picks.
        map.picks |= roundData.playerPicks > 1 || box.extraPicks > 0;
        map.spinBased |= spinBased;
    }
    return map;
}

void BonusGameHUD::addPanel(IHUDPanel* panel) {
    // Null panels are left out here, so the loops over m_panels can call each entry without a
    // check.
    if (panel != nullptr) m_panels.emplace_back(panel);
}

void BonusGameHUD::initRewardsPanel(const IHUDPanel::RewardsMap& rewardsMap) {
    // A scene without this node is accepted, and the HUD simply has no such panel. The two methods
    // below treat their nodes the same way.
    if (engine::Node* node = UIChildCaster::_findChildByNameRecursively(m_csbNode, m_assets->m_rewardsPanelNodeName)) {
        addPanel(BonusGameRewardsPanel::create(node, rewardsMap, m_assets->m_rewardNodes));
    }
}

void BonusGameHUD::initTransitionRewardsPanel(const IHUDPanel::RewardsMap& rewardsMap) {
    const std::string& name = m_assets->m_transitionRewardsPanelNodeName;
    if (engine::Node* node = UIChildCaster::_findChildByNameRecursively(m_csbNode, name)) {
        addPanel(TransitionRewardsPanel::create(node, rewardsMap, m_assets->m_rewardNodes));
    }
}

void BonusGameHUD::initMultipleRewardsPanel(const IHUDPanel::RewardsMap& rewardsMap) {
    const std::string& name = m_assets->m_multipleRewardsPanelNodeName;
    if (engine::Node* node = UIChildCaster::_findChildByNameRecursively(m_csbNode, name)) {
        addPanel(MultipleRewardsPanel::create(node, rewardsMap));
    }
}

// Not part of init: the caller decides when to add this panel and what it shows. The result is the
// panel's top bar offset, or 0 when the scene has no node for it or the panel cannot be made.
float BonusGameHUD::initWinningsPanel(bool showPicks, bool showMultiplier) {
    engine::Node* node = UIChildCaster::_findChildByNameRecursively(m_csbNode, m_assets->m_winningsPanelNodeName);
    if (node == nullptr) return 0.0f;
    WinningsPanel* panel = WinningsPanel::create(node, showPicks, showMultiplier, m_assets->m_rewardNodes);
    if (panel == nullptr) return 0.0f;
    addPanel(panel);
    return panel->getTopBarOffset();
}

void BonusGameHUD::registerFrameEvents() {
    // The processors belong to this HUD, so `this` outlives every call.
    addFrameEventProcessor(
        std::make_shared<FuncFrameEventProcessor>(kSwitchValueTo1xEvent, [this](const engine::TimelineEvent*) {
            // The stored action doubles as a sign that the multiplier animation is under way;
            // without it the event changes nothing. The apply event clears the action, so this
            // event has an effect only when it comes first.
            if (m_applyMultiplierAction) {
                // This writes to the round values shared with the caller, so the multiplier is 1
                // for every later reader, not just on the label.
                m_roundValues->outcomeMultiplier = 1.0f;
                // Quietly: "RewardUpdate" would take the timeline from the multiplier animation,
                // and its end with it.
                refreshPanels(BonusRewardType::OutcomeMultiplier);
            }
            return true;
        }));
    addFrameEventProcessor(
        std::make_shared<FuncFrameEventProcessor>(kApplyMultiplierEvent, [this](const engine::TimelineEvent*) {
            if (m_applyMultiplierAction) {
                const std::function<void()> action = std::move(m_applyMultiplierAction);
                // A moved-from function has no defined content, so it is emptied explicitly. Doing
                // so before the call makes a repeated event harmless and lets the action store a
                // new one.
                m_applyMultiplierAction = nullptr;
                action();
            }
            return true;
        }));
}

void BonusGameHUD::fixHudHint() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    for (const std::string* name : {&m_assets->m_spinBlockerNodeName, &m_assets->m_hintNodeName}) {
        engine::Node* node = UIChildCaster::_findChildByNameRecursively(m_csbNode, *name);
        if (node == nullptr) continue;
        node->setContentSize(window);
        // Only the width of the scale is used, so the node gets the same factor on both axes.
        node->setScale(CommonModuleUtils::getGlobalScale(node).width);
    }
}

void BonusGameHUD::show(bool animated) {
    const std::string& name = m_assets->m_showAnimationName;
    if (animated) {
        playAnimationSafe(name, nullptr, false);
        return;
    }
    if (const engine::TimelineAnimation* animation = m_timeline->getAnimation(name)) {
        // Jumps to the pose in which the animation would end: for one that ends at frame 30, the
        // timeline rests at 30. If the scene has no such animation, the timeline stays where it
        // is.
        m_timeline->pauseAtFrame(animation->endFrame);
    }
}

void BonusGameHUD::hide() {
    playAnimationSafe(m_assets->m_hideAnimationName, nullptr, false);
}

// Changes the labels only. updateRewards adds the animation, so code that must not disturb a
// running timeline calls this one.
void BonusGameHUD::refreshPanels(BonusRewardType type) {
    for (const auto& panel : m_panels) {
        panel->updateRewards(type, *m_outcome, *m_roundValues);
    }
}

void BonusGameHUD::updateRewards(BonusRewardType type) {
    refreshPanels(type);
    // A full refresh plays nothing. The multiplier animation relies on this, as its action asks
    // for All while that animation still holds the timeline.
    if (type != BonusRewardType::All) {
        playAnimationSafe(m_assets->m_rewardUpdateAnimationName, nullptr, false);
    }
}

engine::ui::BitmapText* BonusGameHUD::getNodeForReward(BonusRewardType type) const {
    for (const auto& panel : m_panels) {
        // The first panel with a label for the reward wins; null means that no panel shows it.
        if (engine::ui::BitmapText* label = panel->getNodeForReward(type)) return label;
    }
    return nullptr;
}

bool BonusGameHUD::hasApplyMultiplierToCoinsAnimation() const {
    // The animation alone is not enough: both the multiplier and the coins must have a label on
    // some panel.
    return m_timeline->hasAnimation(kApplyMultiplierAnimation) &&
           getNodeForReward(BonusRewardType::OutcomeMultiplier) != nullptr &&
           getNodeForReward(BonusRewardType::Coins) != nullptr;
}

void BonusGameHUD::triggerApplyMultiplierAnimation(std::function<void()> done, const GenericBonusGameOutput&) {
    if (hasApplyMultiplierToCoinsAnimation()) {
        // Stored before the animation starts, so its frame events find the action. The new totals
        // appear at the apply event, while `done` waits for the end of the animation. They are
        // read from m_outcome, not from the unnamed argument.
        m_applyMultiplierAction = [this] { updateRewards(BonusRewardType::All); };
        playAnimationSafe(kApplyMultiplierAnimation, std::move(done), false);
        return;
    }
    // Nothing to animate: the totals show at once, and no later frame event changes them.
    m_applyMultiplierAction = nullptr;
    updateRewards(BonusRewardType::All);
    // Here `done` runs before this method returns, so a caller must be ready for that.
    if (done) done();
}

void BonusGameHUD::restartSpinParticles(const engine::Node* button) {
    // A missing child gives null, and so does a child of another type, so a button without
    // particles is fine. The button itself must not be null.
    auto* particles = dynamic_cast<engine::ParticleSystem*>(button->getChildByName(kSpinParticles));
    if (particles != nullptr) particles->resetSystem();
}

bool BonusGameHUD::initSpinButton(std::function<void()> onSpin) {
    // The search starts at the HUD's parent, because the button may lie outside the HUD's own
    // scene. The HUD must therefore already have been added to that parent.
    auto* button = UIChildCaster::findChildByNameRecursively<engine::ui::Button>(getParent(), kSpinButton);
    m_spinButton.reset(button);
    if (button == nullptr) return false;
    // The button keeps the callback, which holds nothing but its own copy of `onSpin`.
    button->addTouchEventListener([onSpin = std::move(onSpin)](engine::Ref* sender, engine::ui::TouchEventType type) {
        // Only the end of a touch counts, so a tap asks for one spin and not for a second one on
        // the press. With an empty callback the tap gives neither particles nor sound.
        if (type != engine::ui::TouchEventType::Ended || !onSpin) return;
        if (const auto* pressed = dynamic_cast<const engine::Node*>(sender)) restartSpinParticles(pressed);
        SoundsHandler::playSfx(kSpinSound, false);
        onSpin();
    });
    return true;
}

// Gives the button its pressed look on Began and its normal look on any other event. It never
// calls the spin callback, so it can mirror a touch without starting a spin.
void BonusGameHUD::updateSpinButtonState(engine::ui::TouchEventType touchEventType) {
    engine::ui::Button* button = m_spinButton.get();
    if (button == nullptr) return;
    if (touchEventType == engine::ui::TouchEventType::Began) {
        button->setHighlighted(true);
        restartSpinParticles(button);
        SoundsHandler::playSfx(kSpinSound, false);
    } else {
        button->setHighlighted(false);
    }
}

void BonusGameHUD::playBoxAppliedAnimation(IBoxElement& box, std::function<void()> done) {
    std::vector<engine::RefPtr<BoxToHudAnimator>> animators;
    // Only these five rewards can fly to the HUD; one box may start several flights at once.
    for (const BonusRewardType type : {BonusRewardType::Coins, BonusRewardType::Picks, BonusRewardType::FreeSpins,
                                       BonusRewardType::OutcomeMultiplier, BonusRewardType::TransitionMultiplier}) {
        const BoxToHudAnimationAssetsConfig* record = RewardHudUtils::getBoxToHudAnimationConfig(type, *m_assets);
        engine::ui::BitmapText* label = getNodeForReward(type);
        // A flight needs a record in the config, a label to land on and a box that holds the
        // reward. Failing one of these skips this reward, not the others.
        if (record == nullptr || label == nullptr || !RewardHudUtils::boxContainsReward(type, box)) continue;
        if (BoxToHudAnimator* animator = BoxToHudAnimator::create(type, record, &box, label)) {
            animators.emplace_back(animator);
        }
    }
    // With nothing to fly, `done` still has to run, or a caller waiting for it would never go on.
    if (animators.empty()) {
        if (done) done();
        return;
    }
    // The full count is set before the first flight starts. Otherwise a flight that ended within
    // its own start would find a count of 0 and be ignored.
    m_pendingFlights = static_cast<int32_t>(animators.size());
    // The flights may outlive the HUD (a round torn down mid-flight): they reach it only while it lives.
    const engine::WeakRef<BonusGameHUD> self(this);
    for (const engine::RefPtr<BoxToHudAnimator>& animator : animators) {
        addChild(animator.get());
        // The first callback counts the flight as finished, the second refreshes the one reward
        // that it brought. Each flight carries a copy of `done`, but only the last to finish runs
        // it.
        animator->triggerRewardAnimation(
            [self, done] {
                if (BonusGameHUD* hud = self.get()) hud->onBoxToHudAnimationFinished(done);
            },
            [self](BonusRewardType type) {
                if (BonusGameHUD* hud = self.get()) hud->updateRewards(type);
            });
    }
}

void BonusGameHUD::onBoxToHudAnimationFinished(const std::function<void()>& done) {
    // A finish with nothing pending is dropped, so `done` cannot run twice for one set. With two
    // flights the count goes from 2 to 1 silently, then from 1 to 0 and `done` runs.
    if (m_pendingFlights <= 0) return;
    if (--m_pendingFlights == 0 && done) done();
}

// Centres the popup on its anchor: on an anchor of 200 by 100 it sits at (100, 50). Then the
// anchor itself is moved to the height of the scene's origin, taking the popup with it. A null
// popup is passed back as null with the anchor untouched; the anchor must not be null.
template <class Popup>
Popup* BonusGameHUD::hangHintPopup(Popup* popup, engine::Node* anchor) {
    if (popup == nullptr) return nullptr;
    popup->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = anchor->getContentSize();
    popup->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    anchor->addChild(popup);
    setNodeToWorldZero(anchor);
    return popup;
}

BonusGameHUDHintPopup* BonusGameHUD::createHintPopup(const HintPopUpTextConfig& texts) {
    // An empty file name means that the round has no such popup and is no error, unlike a missing
    // anchor, which is reported. The other two create methods make the same distinction.
    if (m_assets->m_hintPopup.m_csbFile.empty()) return nullptr;
    // The anchor is looked up first, so no popup is made that would have nowhere to hang.
    engine::Node* anchor = findHintAnchor(m_assets->m_spinBlockerNodeName);
    return anchor != nullptr ? hangHintPopup(BonusGameHUDHintPopup::create(m_assets->m_hintPopup, texts), anchor)
                             : nullptr;
}

BonusGameInterSpinHintPopup* BonusGameHUD::createInterSpinHintPopup(const HintPopUpTextConfig& texts) {
    if (m_assets->m_interSpinHintPopup.m_csbFile.empty()) return nullptr;
    // Shares its anchor with the start-spin popup, whereas the plain hint hangs on the spin
    // blocker node.
    engine::Node* anchor = findHintAnchor(m_assets->m_hintNodeName);
    return anchor != nullptr ? hangHintPopup(BonusGameInterSpinHintPopup::create(*m_assets, texts), anchor) : nullptr;
}

BonusGameStartSpinHintPopup* BonusGameHUD::createStartSpinHintPopup(const HintPopUpTextConfig& texts) {
    if (m_assets->m_startSpinHintPopup.m_csbFile.empty()) return nullptr;
    engine::Node* anchor = findHintAnchor(m_assets->m_hintNodeName);
    return anchor != nullptr ? hangHintPopup(BonusGameStartSpinHintPopup::create(*m_assets, texts), anchor) : nullptr;
}

engine::Node* BonusGameHUD::findHintAnchor(const std::string& nodeName) const {
    engine::Node* anchor = UIChildCaster::_findChildByNameRecursively(m_csbNode, nodeName);
    if (anchor == nullptr) contentError("no hint popup: its anchor node " + nodeName + " is missing");
    return anchor;
}

void BonusGameHUD::setNodeToWorldZero(engine::Node* node) const {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The node needs a parent, since its position is expressed in the parent's coordinates;
    // without one, or without a running scene, it stays put.
    if (node == nullptr || node->getParent() == nullptr || scene == nullptr) return;
    const engine::Vec2 world = scene->toWorldSpace(engine::Vec2(0, 0));
    // Only the height changes. If the parent lies 120 units above the scene's origin, with no
    // scaling or rotation, the node gets y = -120 and keeps its x.
    node->setPositionY(node->getParent()->toNodeSpace(world).y);
}

void BonusGameHUD::playPicksLeftSfx() {
    // The count is passed on before playing, because the sound is chosen by it. The player exists
    // only after the init that takes the assets, so that one must have run.
    m_picksLeftSfxPlayer->setCurrentPicks(m_roundValues->picksLeft);
    m_picksLeftSfxPlayer->playSfxForCurrentPicks();
}
