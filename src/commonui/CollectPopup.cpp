/*
 * Shows a reward and reports it to the caller once the popup has closed. create turns text keys
 * into a PopupData, createWithData builds the popup from it and shows it at once, and init fills
 * the scene. The collect button, the close button and the back key all lead to hide, which comes
 * back here through playHideAnimation for the icon flight and through onHideFinished for the
 * collect callback. So the callback runs whichever way the popup is closed.
 */
#include "commonui/CollectPopup.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/popups/RewardFlight.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"

namespace {

constexpr float kPressedScale = 0.9f;
// The icon stands this share of its width left of the amount's left end.
constexpr float kIconGapFactor = 0.6f;

}  // namespace

CollectPopup* CollectPopup::create(engine::Node* parent, const std::string& titleKey, const std::string& descriptionKey,
                                   long long rewardAmount, Currency currency, const CollectCallback& callback) {
    // An empty key gives an empty description, and that is what makes init choose the compact
    // scene.
    const std::string description =
        descriptionKey.empty() ? std::string() : LocalizationHandler::getLocalizedValue(descriptionKey, 0);
    const PopupData data(LocalizationHandler::getLocalizedValue(titleKey, 0), description, rewardAmount, currency);
    return createWithData(parent, data, callback);
}

CollectPopup* CollectPopup::createWithData(engine::Node* parent, const PopupData& data,
                                           const CollectCallback& callback) {
    engine::RefPtr<CollectPopup> popup = NodeCreation::adopt(new (std::nothrow) CollectPopup(data, callback));
    if (!popup || !popup->init()) {
        return nullptr;
    }
    // showPopup adds the popup to the parent before the local reference ends, so the returned
    // pointer stays valid for as long as the parent keeps it.
    popup->showPopup(parent);
    return popup.get();  // owned by the parent from here on
}

CollectPopup::CollectPopup(const PopupData& data, const CollectCallback& callback)
    : m_popupData(data), m_collectCallback(callback) {}

CollectPopup::~CollectPopup() = default;

bool CollectPopup::init() {
    const bool withDescription = !m_popupData.description.empty();
    if (!BasicPopup::init(withDescription ? kScene : kCompactScene)) {
        return false;
    }
    GAME_ASSERT(m_popupData.rewardAmount > 0, "Check reward amount!! Should be > 0");
    // The animations advance only while the timeline runs as an action on the scene root, so this
    // has to happen before show plays the first one.
    m_popupLayer->runAction(m_timeline);

    engine::Node* content = RequiredNode::descendant<engine::Node>(m_popupLayer, "popupContent");
    // The description node is looked up only when there is text for it, so the compact scene can
    // do without one.
    if (withDescription) {
        CommonModuleUtils::setCaptionAndFitBounds(
            RequiredNode::child<engine::ui::BitmapText>(content, "txtDescription"), m_popupData.description, false);
    }
    CommonModuleUtils::setCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(content, "txtTitle"),
                                              m_popupData.title, false);
    // Filled before the icons are placed, because their position depends on the width this text
    // ends up with.
    auto* credits = RequiredNode::child<engine::ui::BitmapText>(content, "txtCredits");
    CommonModuleUtils::setCaptionAndFitBounds(credits, TextUtils::formatWithCommas(m_popupData.rewardAmount, -1),
                                              false);

    m_btnCollect = RequiredNode::child<engine::ui::Button>(content, "btnCollect");
    m_btnCollect->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onCollectReward(sender, type); });
    CommonModuleUtils::setButtonLocalizedLabel(m_btnCollect, "common_collect_text");
    initCloseButton(content, "btnClose");

    auto* coinIcon = RequiredNode::child<engine::Sprite>(content, "coinIcon");
    auto* gemIcon = RequiredNode::child<engine::Sprite>(content, "gemIcon");
    coinIcon->setVisible(m_popupData.currency == Currency::COINS);
    gemIcon->setVisible(m_popupData.currency == Currency::GEMS);
    // Just left of the amount, whatever its length.
    const engine::Vec2 iconPosition(credits->getPositionX() - (credits->getBoundingBox().size.width * 0.5f +
                                                               coinIcon->getContentSize().width * kIconGapFactor),
                                    credits->getPositionY());
    // With the amount centred at x = 300 and 200 wide, and a coin icon 50 wide, x is 300 - (100 +
    // 30) = 170, which is 30 left of the text's left end at 200. Both icons use the coin's width,
    // so they share one spot.
    coinIcon->setPosition(iconPosition);
    gemIcon->setPosition(iconPosition);

    // Both scenes need these three animations, as the base class asserts each appear and disappear
    // name before playing it.
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

void CollectPopup::playPopupAppearSFX() { SoundsHandler::playSfx("SuccessPopUp_Sound", false); }

// Only starts the hide; the reward itself is reported later, from onHideFinished.
void CollectPopup::onCollectReward(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressedScale);
    if (type != engine::ui::Widget::TouchEventType::Ended) {
        return;
    }
    playButtonClickSFX();
    hide({});
}

// Sends the icons off while the button is still in place, then starts the base animation after
// kFlightHeadStartSeconds. The delay is an action on the popup itself, so finish, and with it the
// collect callback, depends on the popup staying in the running scene until then.
void CollectPopup::playHideAnimation(const std::function<void()>& finish) {
    RewardFlight::dispatchFrom(
        m_popupData.currency == Currency::COINS ? IconFlyAnimationEvent::COINS : IconFlyAnimationEvent::GEMS,
        m_btnCollect);
    // The hide sequence has already swallowed every touch and turned the back key off.
    runAction(
        engine::Sequence::create(engine::Delay::create(kFlightHeadStartSeconds),
                                 engine::CallFunction::create([this, finish] { playParentHideAnimation(finish); })));
}

void CollectPopup::playParentHideAnimation(const std::function<void()>& finish) {
    // The qualified call matters: an unqualified one would land in the override above, send
    // another flight and never reach the disappear animation.
    BasicPopup::playHideAnimation(finish);
}

// Runs from the base hide sequence just before the removal, so the popup's data is still there to
// pass on. The callback may be empty.
void CollectPopup::onHideFinished() {
    if (m_collectCallback) {
        m_collectCallback(m_popupData.currency, m_popupData.rewardAmount);
    }
}
