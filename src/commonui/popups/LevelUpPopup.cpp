/*
 * Shows the level-up reward, counts the bonus up when an offer multiplies it, and takes the popup
 * through collecting to the end of the sequence. init() fills the scene from m_popupData and
 * creates the offer node; onShowFinished() then picks what follows the appear animation. The
 * button, the blanket and the back key all meet in performCollect(), which locks input, tells the
 * opener and starts the coin flight. The delayed hide leads to onHideFinished(), which ends the
 * sequence or hands it to the game-unlocked popup.
 */
#include "commonui/popups/LevelUpPopup.h"

#include <new>
#include <string>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/NumberAnimator.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/popups/LevelUpGameUnlockedPopup.h"
#include "commonui/popups/LevelUpOfferNode.h"
#include "commonui/popups/RewardFlight.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace {

// Scale handed to the touch effect of the collect button.
constexpr float kPressedScale = 0.9f;

}  // namespace

LevelUpPopup* LevelUpPopup::create(const LevelUpPopupData& data) {
    engine::RefPtr<LevelUpPopup> popup = NodeCreation::adopt(new (std::nothrow) LevelUpPopup(data));
    if (!popup || !popup->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

LevelUpPopup::LevelUpPopup(const LevelUpPopupData& data) : m_popupData(data) {}

LevelUpPopup::~LevelUpPopup() = default;

bool LevelUpPopup::init() {
    // Comes first, because the lines below already use the layer and the timeline.
    if (!BasicPopup::init(kScene)) {
        return false;
    }
    // The timeline runs as an action of the layer; later play() and stop() calls act on this same
    // object.
    m_popupLayer->runAction(m_timeline);

    engine::Node* container = RequiredNode::descendant<engine::Node>(m_popupLayer, "centerContainer");
    engine::Node* popup = RequiredNode::descendant<engine::Node>(container, "popup");
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(
        RequiredNode::descendant<engine::ui::BitmapText>(container, "txtLevelUp"), "TEXT_LEVELUP_REWARD", false);
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(
        RequiredNode::descendant<engine::ui::BitmapText>(container, "txtTapAny"), "TEXT_LEVELUP_TAP_MSG", false);

    engine::Node* texts = RequiredNode::descendant<engine::Node>(popup, "nodeTexts");
    m_txtCoins = RequiredNode::child<engine::ui::BitmapText>(texts, "txtCoins");
    m_coinNode = RequiredNode::child<engine::Node>(texts, "coinNode");
    // Needs both the text and the coin node, so it follows their lookup.
    showCoins(m_popupData.levelUpBonus);
    CommonModuleUtils::setCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(texts, "txtMaxBet"),
                                              LocalizationHandler::getLocalizedValue("TEXT_LEVELUP_MAX_BET", 0) +
                                                  TextUtils::formatWithCommas(m_popupData.maxBet, -1),
                                              false);

    engine::Node* levelUp = RequiredNode::child<engine::Node>(popup, "nodeLevelUp");
    RequiredNode::child<engine::ui::BitmapText>(levelUp, "txtLevelNumber")
        ->setString(std::to_string(m_popupData.newLevel));

    auto* collect = RequiredNode::child<engine::ui::Button>(popup, "btnCollect");
    collect->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { btnCollectPressed(sender, type); });
    CommonModuleUtils::setButtonLocalizedLabel(collect, "TEXT_LEVELUP_COLLECT_BUTTON");
    auto* blanket = RequiredNode::descendant<engine::ui::Layout>(m_popupLayer, "blanket");
    blanket->setTouchEnabled(true);
    blanket->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { blanketPressed(sender, type); });

    m_offerNode = LevelUpOfferNode::create(RequiredNode::child<engine::Node>(popup, "nodeSpecialOffer"),
                                           m_popupData.offerTimeLeft, m_popupData.onOfferClicked,
                                           m_popupData.offerActivationType);
    // Without its offer node the popup counts as not initialised, and create() returns null. Other
    // methods can therefore use m_offerNode unchecked.
    if (m_offerNode == nullptr) {
        return false;
    }
    // As a child the node lives as long as the popup holds it; m_offerNode is only a plain pointer
    // to it.
    addChild(m_offerNode);

    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

void LevelUpPopup::showCoins(long long amount) {
    // The text is set before the coin is moved, since the left corner depends on how wide the new
    // amount is.
    CommonModuleUtils::setCaptionAndFitBounds(m_txtCoins, TextUtils::formatWithCommas(amount, -1), false);
    CommonModuleUtils::moveToTextLeftCorner(m_txtCoins, m_coinNode);
}

void LevelUpPopup::playPopupAppearSFX() {
    SoundsHandler::playSfx("Level_Up_Start_Sound", false);
    if (m_popupData.offerActivationType != LevelUpOfferActivationType::NoOffer) {
        SoundsHandler::playSfx("Level_Up_SpecialOffer_Sound", false);
    }
}

void LevelUpPopup::onShowFinished() {
    // Only offers still waiting to be activated go on to the base hook. An active offer starts its
    // count here instead.
    switch (m_popupData.offerActivationType) {
        case LevelUpOfferActivationType::NoOffer:
            break;  // rests on the appear animation's last frame
        case LevelUpOfferActivationType::OfferActive:
            playMultiplyAmountAnimation();
            break;
        case LevelUpOfferActivationType::OfferByVideo:
        case LevelUpOfferActivationType::OfferBySpecialOffer:
            BasicPopup::onShowFinished();
            break;
    }
}

void LevelUpPopup::playMultiplyAmountAnimation() {
    SoundsHandler::playSfx("LevelUpBonus_Gift_Sound", false);
    // A bonus of 5,000 with multiplier 3 gives 15,000: the coin is placed for "15,000", the text
    // goes back to "5,000", then counts up in 0.3 s. The stored bonus stays 5,000.
    const long long total = m_popupData.levelUpBonus * static_cast<long long>(m_popupData.multiplier);
    // The coin goes where the final, longest amount will begin; the count starts at the bonus.
    showCoins(total);
    CommonModuleUtils::setCaptionAndFitBounds(m_txtCoins, TextUtils::formatWithCommas(m_popupData.levelUpBonus, -1),
                                              false);
    NumberAnimator* animator = NumberAnimator::create();
    addChild(animator);
    animator->animateLabelToNumber(m_txtCoins, CommonModuleUtils::getTextBounds(m_txtCoins), total, kCountUpSeconds,
                                   false, 0, "SpecialOfferAnimation");
}

void LevelUpPopup::multiplyLevelUpBonusAmount() {
    // Stopped before the count so that the running animation does not go on beside it. The offer
    // node decides by activation type what to show; the count plays whatever the type.
    m_timeline->stop();
    m_offerNode->multiplyLevelUpBonusAmount();
    playMultiplyAmountAnimation();
}

void LevelUpPopup::playAppearAnimation() { m_timeline->play(getDefaultAppearAnimation(), false); }

void LevelUpPopup::playDisappearAnimation(const std::function<void()>& callback) {
    // Set before play() so that the end of the clip finds it in place. hide() is not used here: it
    // would lead to onHideFinished() and so end the level-up sequence while the popup is only
    // stepping aside.
    m_timeline->setLastFrameCallback([this, callback] {
        // Spent at once: the appear that brings the popup back must not call it again.
        m_timeline->clearLastFrameCallback();
        if (callback) {
            callback();
        }
    });
    m_timeline->play(getDefaultDisappearAnimation(), false);
}

void LevelUpPopup::btnCollectPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // Gets each touch event, not just the end, so that the scale can follow press and release.
    // Only a finished tap collects.
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressedScale);
    if (type == engine::ui::Widget::TouchEventType::Ended) {
        performCollect();
    }
}

void LevelUpPopup::blanketPressed(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::Ended) {
        performCollect();
    }
}

void LevelUpPopup::onBackButtonPressed() { performCollect(); }

void LevelUpPopup::performCollect() {
    // Nothing can be pressed twice from here on. The back key is turned off rather than
    // unheard: while the popup leaves it must not reach the screen behind.
    m_isBackButtonEnabled = false;
    // Input is locked before onCollect runs, so whatever the opener does there cannot let a second
    // tap in. Collecting once rests on this lock and not on a flag, so code that calls
    // performCollect() directly must do so only once.
    disableAllTouches();
    if (m_popupData.onCollect) {
        m_popupData.onCollect();
    }
    playCollectAnimation();
}

void LevelUpPopup::playCollectAnimation() {
    // The flight starts at the icon inside the coin node, which showCoins() has placed beside the
    // amount.
    RewardFlight::dispatchFrom(IconFlyAnimationEvent::COINS, RequiredNode::child<engine::Node>(m_coinNode, "coinIcon"));
    // The wait is an action of the popup itself, so it depends on the popup still being there when
    // the 0.8 s are over.
    runAction(engine::Sequence::create(engine::Delay::create(kFlightHeadStartSeconds),
                                       engine::CallFunction::create([this] { hide({}); })));
}

void LevelUpPopup::onHideFinished() {
    const LevelUpPopupData& data = m_popupData;
    // Game indexes start at 1; with 0, the default, no second popup is opened and the sequence
    // ends here.
    if (data.unlockedGameIndex < 1) {
        if (data.onFinished) {
            data.onFinished();
        }
        return;
    }
    // Copies: this popup leaves the tree right after this hook.
    const int gameIndex = data.unlockedGameIndex;
    // One closure serves both the unlocked popup's close and the fallback below. For game 5, a
    // press on play gives onPlay(5) and then onFinished(); closing without play gives onFinished()
    // alone. Either callback may be empty.
    auto result = [gameIndex, onPlay = data.onPlayUnlockedGame, onFinished = data.onFinished](bool playPressed) {
        if (playPressed && onPlay) {
            onPlay(gameIndex);
        }
        if (onFinished) {
            onFinished();
        }
    };
    LevelUpGameUnlockedPopup* unlocked = LevelUpGameUnlockedPopup::create(gameIndex, data.canPlayUnlockedGame, result);
    // The next popup needs this popup's parent to live in. If either is absent, the closure is
    // called as if play was not pressed, so onFinished is still reached.
    if (unlocked == nullptr || getParent() == nullptr) {
        result(false);  // the sequence still ends
        return;
    }
    // Added to the parent and not to this popup, because a child would leave the tree together
    // with it. It is attached before it is shown.
    getParent()->addChild(unlocked);
    unlocked->show();
}
