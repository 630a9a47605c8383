/*
 * Turns the outcome of a bonus game into an ordered list of member-function pointers, one for each
 * reward to show, and fills one layout of the popup's scene from it. The length of the list picks
 * the layout, and fillSlots() calls the n-th filler on the n-th slot. The list carries no values:
 * a filler reads its amount from the outcome when it runs, so the outcome has to stay alive and
 * unchanged. The button, the tap and the timer all end in hide(), and onHideFinished() then hands
 * the outcome to the closing callback.
 */
#include "bonusengine/ui/BonusGameSuccessPopup.h"

#include <utility>

#include "bonusengine/config/BonusGameSuccessPopupAssetsConfig.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/ListenerHelpers.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/editor/Timeline.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"

namespace {
const char* const kLogTag = "bonusengine";
const char* const kCollectKey = "common_collect_text";
const char* const kRubyLabelFont = "Neuron_White_font_128.fnt";
constexpr int kTapAnywherePriority = -100;  // before the scene's own nodes
constexpr float kAutoHideDelay = 1.0f;
// Equals the number of layout names init() looks up, so a fifth layout needs both changed.
constexpr size_t kMaxSlots = 4;
}  // namespace

// When this returns null the closing callback is dropped without being called, so the caller has
// to carry on with the game itself.
BonusGameSuccessPopup* BonusGameSuccessPopup::create(const BonusGameSuccessPopupAssetsConfig& config,
                                                     const GenericBonusGameOutput& output, ClosedCallback onClosed) {
    auto* popup = new BonusGameSuccessPopup(config, output, std::move(onClosed));
    if (!popup->init()) {
        popup->release();
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

BonusGameSuccessPopup::BonusGameSuccessPopup(const BonusGameSuccessPopupAssetsConfig& config,
                                             const GenericBonusGameOutput& output, ClosedCallback onClosed)
    : m_config(config), m_onClosed(std::move(onClosed)), m_output(output) {}

// The listener is registered with a fixed priority and not for a node, and its callback holds
// `this`, so it must not stay registered once the popup is gone.
BonusGameSuccessPopup::~BonusGameSuccessPopup() { ListenerHelpers::unregister(*this, m_tapAnywhereListener); }

// The order of the pushes is the order of the slots. An amount of zero takes no slot and leaves no
// gap: 500 coins, 0 gems and 2 rubies give two fillers, and the rubies land in "reward2".
std::vector<BonusGameSuccessPopup::SlotFiller> BonusGameSuccessPopup::currencyFillers() const {
    const BonusGameReward& reward = m_output.getBonusGameReward();
    std::vector<SlotFiller> fillers;
    if (reward.coins > 0) fillers.push_back(&BonusGameSuccessPopup::fillCoinsNode);
    if (reward.gems > 0) fillers.push_back(&BonusGameSuccessPopup::fillGemsNode);
    if (reward.rubies > 0) fillers.push_back(&BonusGameSuccessPopup::fillRubiesNode);
    return fillers;
}

// Works like currencyFillers() for what goes to the slot game, with up to four entries. An empty
// game mode counts as not won.
std::vector<BonusGameSuccessPopup::SlotFiller> BonusGameSuccessPopup::transitionFillers() const {
    const TransitionReward& reward = m_output.getTransitionReward();
    std::vector<SlotFiller> fillers;
    if (reward.freeSpinCount > 0) fillers.push_back(&BonusGameSuccessPopup::fillFreeSpinNode);
    if (!reward.gameMode.empty()) fillers.push_back(&BonusGameSuccessPopup::fillGameModeNode);
    if (reward.multiplier > 0) fillers.push_back(&BonusGameSuccessPopup::fillMultiplierNode);
    if (reward.xpMultiplier > 0) fillers.push_back(&BonusGameSuccessPopup::fillXpMultiplierNode);
    return fillers;
}

// The rewards are looked at before the scene is loaded, so an outcome with nothing to show costs
// no loading. From there on a missing node only drops its own part of the popup, while a scene
// that fails to load makes create() return null.
bool BonusGameSuccessPopup::init() {
    const std::vector<SlotFiller> currency = currencyFillers();
    const std::vector<SlotFiller> transition = transitionFillers();
    if (currency.empty() && transition.empty()) {
        // An outcome-multiplier pick alone, coins rounded to nothing, a jackpot only: nothing to
        // list, so the game ends without its popup.
        engine::log(engine::LogLevel::Warn, kLogTag, "%s: the bonus game won no reward to show; no success popup",
                    m_config.m_csbFile.c_str());
        return false;
    }
    if (!BasicPopup::init(m_config.m_csbFile)) {
        return false;
    }
    m_popupLayer->runAction(m_timeline);

    // The popup node is searched only below "centerContainer". If either is missing, the button
    // counts as missing too and the choice below falls to the tap or the timer.
    engine::Node* centerContainer = UIChildCaster::findChildByNameRecursively<engine::Node>(m_popupLayer, "centerContainer");
    engine::Node* popup =
        centerContainer != nullptr ? UIChildCaster::findChildByNameRecursively<engine::Node>(centerContainer, "popup")
                                   : nullptr;
    if (popup != nullptr) {
        // Nothing in this class shows this node again, so it stays hidden whatever multiplier was
        // won.
        if (engine::Node* multiplier = UIChildCaster::_findChildByNameRecursively(popup, "X5Multiplire")) {
            multiplier->setVisible(false);
        }
    }
    auto* collect = popup != nullptr ? UIChildCaster::findChildByNameRecursively<engine::ui::Button>(popup, "btnCollect")
                                     : nullptr;
    // A scene with the button is collected by it. Without the button the whole screen takes the
    // tap, unless the popup hides by itself, in which case no touch handling is added and the
    // timer alone closes it.
    if (collect != nullptr) {
        collect->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            onBtnCollectPressed(sender, type);
        });
        CommonModuleUtils::setButtonLabel(collect, LocalizationHandler::getLocalizedValue(kCollectKey, 0));
    } else if (!m_config.m_autoHideAfterDelay) {
        addTapAnywhereListener();
    }

    const BonusGameRewardNodes& names = m_config.m_rewardNodes;
    std::vector<engine::Node*> containers;
    // Each layout found starts hidden, and fillSlots() shows the chosen one. The names run from
    // one reward to four, which gives the list the order that the index `count - 1` below relies
    // on.
    for (const std::string* name : {&names.m_oneRewardNode, &names.m_twoRewardsNode, &names.m_threeRewardsNode,
                                    &names.m_fourRewardsNode}) {
        if (engine::Node* container = UIChildCaster::findChildByNameRecursively<engine::Node>(m_popupLayer, *name)) {
            container->setVisible(false);
            containers.push_back(container);
        }
    }
    // With one group won this is already the full list; with both, the transition rewards are
    // appended. Three currencies and three transition rewards make six, so the log reports the
    // last 2 as not shown and the list is cut to four.
    std::vector<SlotFiller> shown = currency.empty() ? transition : currency;
    if (!currency.empty() && !transition.empty()) {
        // A transition game that also paid currency: the currency first, then what goes to the
        // slot, as many as the largest layout holds.
        shown.insert(shown.end(), transition.begin(), transition.end());
        if (shown.size() > kMaxSlots) {
            engine::log(engine::LogLevel::Warn, kLogTag, "%s: %zu rewards won, the last %zu are not shown",
                        m_config.m_csbFile.c_str(), shown.size(), shown.size() - kMaxSlots);
            shown.resize(kMaxSlots);
        }
    }
    // Between 1 and 4 here: both groups empty has already returned, currency alone gives at most
    // three and the mix was cut above. So `count - 1` cannot wrap below zero, and with all four
    // layouts present three rewards use containers[2].
    const size_t count = shown.size();
    if (count > containers.size()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "%s: no layout for %zu rewards; none is shown",
                    m_config.m_csbFile.c_str(), count);
    } else if (currency.empty() || transition.empty()) {
        if (transition.empty()) {
            initBonusRewardNodes(containers[count - 1], static_cast<int>(count));
        } else {
            initTransitionRewardNodes(containers[count - 1], static_cast<int>(count));
        }
    } else {
        fillSlots(containers[count - 1], shown);
    }

    // An animation the scene lacks is skipped rather than stopping the popup.
    const auto present = [this](const std::string& name) {
        return m_timeline->hasAnimation(name) ? name : std::string();
    };
    initDefaultAnimations(present(m_config.m_appearAnimationName), present(m_config.m_idleAnimationName),
                          present(m_config.m_disappearAnimationName));
    return true;
}

void BonusGameSuccessPopup::addTapAnywhereListener() {
    m_tapAnywhereListener = engine::TouchListener::create();
    m_tapAnywhereListener->setSwallowTouches(true);
    // Accepting the touch at its start is what makes its end arrive at onTouchEnded, where the
    // popup is collected.
    m_tapAnywhereListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    m_tapAnywhereListener->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        onBtnCollectPressed(nullptr, engine::ui::Widget::TouchEventType::Ended);
    };
    m_tapAnywhereListener->retain();
    getEventDispatcher()->addEventListenerWithFixedPriority(m_tapAnywhereListener, kTapAnywherePriority);
}

void BonusGameSuccessPopup::initBonusRewardNodes(engine::Node* container, int count) {
    GAME_ASSERT(count >= 1 && count <= 3, "bRewards is out of [1, 3] range");
    std::vector<SlotFiller> fillers = currencyFillers();
    // Brings the list to exactly `count` entries: a larger count is padded with null fillers,
    // whose slots fillSlots() leaves as the scene has them, and a smaller one drops the last
    // rewards.
    fillers.resize(static_cast<size_t>(count), nullptr);
    fillSlots(container, fillers);
}

void BonusGameSuccessPopup::initTransitionRewardNodes(engine::Node* container, int count) {
    GAME_ASSERT(count >= 1 && count <= 4, "bRewards is out of [1, 4] range");
    std::vector<SlotFiller> fillers = transitionFillers();
    fillers.resize(static_cast<size_t>(count), nullptr);
    fillSlots(container, fillers);
}

void BonusGameSuccessPopup::fillSlots(engine::Node* container, const std::vector<SlotFiller>& fillers) {
    std::vector<engine::Node*> slots;
    // Slot names count from 1 and the vector from 0, so fillers[2] gets "reward3". The search
    // stays inside the container because the other layouts may use the same slot names.
    for (size_t k = 1; k <= fillers.size(); ++k) {
        slots.push_back(UIChildCaster::findChildByNameRecursively<engine::Node>(container, "reward" + std::to_string(k)));
    }
    container->setVisible(true);
    for (size_t k = 0; k < fillers.size(); ++k) {
        if (fillers[k] != nullptr) (this->*fillers[k])(slots[k]);
    }
}

// Returns the label so that setIcon() can place the icon beside the text. The text has to be set
// by then, since the placement depends on the label's width.
engine::ui::BitmapText* BonusGameSuccessPopup::setAmount(engine::Node* slot, const std::string& text) {
    GAME_ASSERT(slot != nullptr, "node cannot be nullptr here");
    auto* amount = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(slot, "txtAmount");
    CommonModuleUtils::setCaptionAndFitBounds(amount, text, false);
    return amount;
}

void BonusGameSuccessPopup::setIcon(engine::Node* slot, engine::ui::BitmapText* amount, const std::string& frameName) {
    auto* icon = UIChildCaster::findChildByNameRecursively<engine::Sprite>(slot, "icon");
    if (icon == nullptr) return;
    // The frame is changed before the placement, which reads the icon's width.
    icon->setSpriteFrame(frameName);
    if (amount != nullptr) updatePosOfRewardNodes(amount, icon);
}

void BonusGameSuccessPopup::fillCoinsNode(engine::Node* slot) {
    setIcon(slot, setAmount(slot, TextUtils::formatWithCommas(m_output.getBonusGameReward().coins, -1)),
            "Common_Coin.png");
}

void BonusGameSuccessPopup::fillGemsNode(engine::Node* slot) {
    setIcon(slot, setAmount(slot, TextUtils::formatWithCommas(m_output.getBonusGameReward().gems, -1)),
            "Common_Gem.png");
}

void BonusGameSuccessPopup::fillRubiesNode(engine::Node* slot) {
    engine::ui::BitmapText* amount = setAmount(slot, TextUtils::formatWithCommas(m_output.getBonusGameReward().rubies, -1));
    setIcon(slot, amount, "Common_Gem_big.png");
    // setIcon() does not return the sprite, so it is looked up again to carry the label.
    auto* icon = UIChildCaster::findChildByNameRecursively<engine::Sprite>(slot, "icon");
    if (icon == nullptr) return;
    engine::ui::BitmapText* xp = engine::ui::BitmapText::create("XP", kRubyLabelFont);
    xp->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // As a child of the icon the label is positioned in the icon's own space and moves with it.
    // Half the content size is the centre: an icon of 80 by 60 puts it at (40, 30).
    const engine::Size& size = icon->getContentSize();
    xp->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    icon->addChild(xp);
}

void BonusGameSuccessPopup::fillFreeSpinNode(engine::Node* slot) {
    setAmount(slot, TextUtils::formatWithCommas(m_output.getTransitionReward().freeSpinCount, -1));
}

void BonusGameSuccessPopup::fillGameModeNode(engine::Node* slot) { setAmount(slot, m_output.getTransitionReward().gameMode); }

void BonusGameSuccessPopup::fillMultiplierNode(engine::Node* slot) {
    // A multiplier of 5 reads "5x".
    setAmount(slot, TextUtils::formatWithCommas(m_output.getTransitionReward().multiplier, -1) + "x");
}

void BonusGameSuccessPopup::fillXpMultiplierNode(engine::Node* slot) {
    setAmount(slot, TextUtils::formatWithCommas(m_output.getTransitionReward().xpMultiplier, -1));
}

// Only the icon's x changes. Half the label's width is taken off its position, which gives the
// left edge of a label anchored at its centre. With both nodes in one parent, a label at x 200 and
// 100 wide starts at 150, and an icon 40 wide goes to 150 - 30 = 120. Anchored at its centre it
// spans 100 to 140, leaving a gap of 10.
void BonusGameSuccessPopup::updatePosOfRewardNodes(engine::Node* label, engine::Node* icon) {
    if (label == nullptr || icon == nullptr || label->getParent() == nullptr || icon->getParent() == nullptr) return;
    engine::Vec2 textLeft = label->getPosition();
    textLeft.x -= label->getBoundingBox().size.width / 2;
    // The two nodes may have different parents, so the point goes through world space into the
    // icon parent's coordinates before it is used as a position there.
    const engine::Vec2 inIconParent = icon->getParent()->toNodeSpace(label->getParent()->toWorldSpace(textLeft));
    icon->setPositionX(inIconParent.x - 0.75f * icon->getBoundingBox().size.width);
}

void BonusGameSuccessPopup::onShowFinished() {
    BasicPopup::onShowFinished();
    if (!m_config.m_autoHideAfterDelay) return;
    // The delay starts once the appear animation is over, so a long animation does not shorten the
    // time the rewards can be read.
    runAction(engine::Sequence::create(engine::Delay::create(kAutoHideDelay),
                                       engine::CallFunction::create([this] { invokeHide(); })));
}

void BonusGameSuccessPopup::onBtnCollectPressed(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType touchType) {
    // A touch reports several phases, and reacting to the end alone makes one press collect once.
    // The sender is not used, which lets the tap listener pass null.
    if (touchType != engine::ui::Widget::TouchEventType::Ended) return;
    // Removed before hiding starts, so that further taps during the disappear animation do not
    // collect again.
    ListenerHelpers::unregister(*this, m_tapAnywhereListener);
    SoundsHandler::playSfx("btn-click");
    hide({});
}

void BonusGameSuccessPopup::invokeHide() { hide({}); }

// Reached from the button, the tap and the timer alike, so this is the one place that reports the
// end of the popup.
void BonusGameSuccessPopup::onHideFinished() {
    BasicPopup::onHideFinished();
    if (m_onClosed) m_onClosed(m_output);
}

// A configured sound replaces the standard one; the two are not played together. The disappear
// sound follows the same rule.
void BonusGameSuccessPopup::playPopupAppearSFX() {
    if (m_config.m_appearSfx.empty()) {
        BasicPopup::playPopupAppearSFX();
    } else {
        SoundsHandler::playSfx(m_config.m_appearSfx);
    }
}

void BonusGameSuccessPopup::playPopupDisappearSFX() {
    if (m_config.m_disappearSfx.empty()) {
        BasicPopup::playPopupDisappearSFX();
    } else {
        SoundsHandler::playSfx(m_config.m_disappearSfx);
    }
}
