/*
 * Lets the player pick one of two cards and reports the pick after the popup has left. init()
 * fills the texts and gives each card a listener that ends in choose(). That method stores the
 * choice and swaps in the matching disappear animation before it calls hide(). onHideFinished()
 * then passes the stored value to the callback, which is None if no card was picked.
 */
#include "commonui/popups/PlayerChoicePopup.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/editor/Timeline.h"
#include "engine/text/Label.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/ImageView.h"

PlayerChoicePopup* PlayerChoicePopup::create(const PlayerTypeChoiceCallback& callback) {
    engine::RefPtr<PlayerChoicePopup> popup = NodeCreation::adopt(new (std::nothrow) PlayerChoicePopup(callback));
    if (!popup || !popup->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

PlayerChoicePopup::PlayerChoicePopup(const PlayerTypeChoiceCallback& callback) : m_callback(callback) {
    // Checked here because onHideFinished() calls the callback without testing it.
    GAME_ASSERT(static_cast<bool>(m_callback), "Callback is invalid");
}

PlayerChoicePopup::~PlayerChoicePopup() = default;

bool PlayerChoicePopup::init() {
    if (!BasicPopup::init(kScene)) {
        return false;
    }
    // "Disappear" is the way out for closing without a choice; choose() replaces it once a card is
    // tapped.
    initDefaultAnimations("Appear", "Idle", "Disappear");
    adjustPopupScale();
    m_popupLayer->runAction(m_timeline);

    engine::Node* container = RequiredNode::child<engine::Node>(m_popupLayer, "centerContainer");
    // Must be set before the init helpers below, which look up their nodes under it.
    m_popupContent = RequiredNode::child<engine::Node>(container, "popupContent");
    initHeader();
    initChoiceDescriptionText("txtDescForCasual", "PLAYER_TYPE_CHOICE_CASUAL_DESC");
    initChoiceDescriptionText("txtDescForCasino", "PLAYER_TYPE_CHOICE_CASINO_DESC");
    // The first name is the card's node, the second the text inside that card, the third the key
    // of its caption.
    initChoiceButton(
        "Casual", "txtCasual", "PLAYER_TYPE_CHOICE_CASUAL",
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onCasualButtonPressed(sender, type); });
    initChoiceButton(
        "Casino", "txtCasino", "PLAYER_TYPE_CHOICE_CASINO",
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onCasinoButtonPressed(sender, type); });
    // The close button stands outside the content, on the scene root.
    initCloseButton(m_popupLayer, "btnClose");
    return true;
}

void PlayerChoicePopup::initHeader() {
    auto* header = RequiredNode::child<engine::Node>(m_popupContent, "Header");
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(header, "txtHeader"),
                                                       "PLAYER_TYPE_CHOICE_HEADER", false);
}

void PlayerChoicePopup::initChoiceDescriptionText(const std::string& textName, const std::string& key) {
    auto* text = RequiredNode::child<engine::ui::BitmapText>(m_popupContent, textName);
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(text, key, false);
    // Centres the description both ways, so that a translation of another length keeps its place
    // in the middle of its area.
    CommonModuleUtils::setTextBMFontHorizntalTextAlignment(text, engine::TextHAlignment::Center);
    CommonModuleUtils::setTextBMFontVerticalTextAlignment(text, engine::TextVAlignment::Center);
}

void PlayerChoicePopup::initChoiceButton(const std::string& containerName, const std::string& textName,
                                         const std::string& key,
                                         const engine::ui::Widget::TouchCallback& touchCallback) {
    auto* card = RequiredNode::child<engine::Node>(m_popupContent, containerName);
    // The whole card is the button.
    auto* background = RequiredNode::child<engine::ui::ImageView>(card, "BGImage");
    // The image has to accept touches, or the listener set next would get no events.
    background->setTouchEnabled(true);
    background->addTouchEventListener(touchCallback);
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(card, textName), key,
                                                       false);
}

void PlayerChoicePopup::setSelectedModeText(const std::string& key) {
    // "ModeHeader" and "Header" each hold a text named "txtHeader", so the lookup must go through
    // the right parent; initHeader() fills the other one.
    auto* header = RequiredNode::child<engine::Node>(m_popupContent, "ModeHeader");
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(header, "txtHeader"),
                                                       key, false);
}

void PlayerChoicePopup::playChoiceSoundAfterDelay() {
    // An action of the popup: it dies with the popup, so a side that leaves sooner stays silent.
    runAction(engine::Sequence::create(
        engine::Delay::create(kChoiceSoundDelaySeconds),
        engine::CallFunction::create([] { SoundsHandler::playSfx("CasualVsCasinoScreen_Option_Sound", false); })));
}

void PlayerChoicePopup::onCasualButtonPressed(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    // Differs from the casino handler only in the stored choice, the header text and the
    // animation; the steps themselves are in choose().
    choose(type, PlayerTypeChoice::Casual, "PLAYER_TYPE_CHOICE_CASUAL_ACTIVATED", "CasualDisappear");
}

void PlayerChoicePopup::onCasinoButtonPressed(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    choose(type, PlayerTypeChoice::Casino, "PLAYER_TYPE_CHOICE_CASINO_ACTIVATED", "CasinoDisappear");
}

void PlayerChoicePopup::choose(engine::ui::Widget::TouchEventType type, PlayerTypeChoice choice,
                               const std::string& activatedKey, const std::string& disappearAnimation) {
    // The listener also gets the other touch events, such as the start of a press; only a finished
    // tap counts as a choice.
    if (type != engine::ui::Widget::TouchEventType::Ended) {
        return;
    }
    setSelectedModeText(activatedKey);
    playChoiceSoundAfterDelay();
    // The choice and its animation must both be set before hide(): hiding plays the disappear
    // animation registered at that time, and onHideFinished() reports this field. A casino tap
    // thus leaves by "CasinoDisappear" and reports Casino.
    m_selectedChoice = choice;
    // Appear and idle keep their names; only the way out changes.
    initDefaultAnimations("Appear", "Idle", disappearAnimation);
    hide({});
}

void PlayerChoicePopup::playPopupAppearSFX() {
    // Silences what is still playing. It must come before playSfx(), or it would cut off the
    // popup's own start sound.
    SoundsHandler::stopAll();
    SoundsHandler::playSfx("CasualVsCasinoScreen_Start_Sound", false);
}

// Reporting waits until here so that the opener acts after the animation, not during it.
void PlayerChoicePopup::onHideFinished() { m_callback(m_selectedChoice); }
