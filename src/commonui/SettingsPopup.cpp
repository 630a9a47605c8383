/*
 * Shows the settings screen and applies each change at once, without a separate save step. init
 * looks up the scene's nodes, wires their events to the handlers and sets the initial states;
 * after that the controls follow three sources: touches, the login callbacks from FacebookHandler
 * and a timer that refreshes the two legal links. The list and its slider drive each other through
 * a pair of inverse formulas. Notification choices live in the key-value store, where the player's
 * wish and the device's permission are separate flags and both must be true for the box to be
 * ticked.
 */
#include "commonui/SettingsPopup.h"

#include <cctype>
#include <new>

#include "ads/ExternalUrl.h"
#include "ads/XPlatformShareHandler.h"
#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "core/ConfigurationKeys.h"
#include "core/EventNames.h"
#include "core/ModuleNames.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/editor/Timeline.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/notifications/LocalNotificationHandler.h"
#include "services/notifications/PushNotificationManager.h"
#include "social/FacebookHandler.h"

namespace {

constexpr const char* kLogTag = "SettingsPopup";
constexpr const char* kLinkRefreshKey = "SettingsPopupLinkRefresh";
constexpr float kPressedScale = 0.9f;

// Has to see each touch event, not just the last, because it also drives the button's pressed
// scale. That is why the handlers call it first and act only when it returns true.
bool touchEnded(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressedScale);
    return type == engine::ui::Widget::TouchEventType::Ended;
}

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

// A key that was never stored counts as enabled, here and for the player's own flag below.
bool systemNotificationsEnabled() { return store()->getBool(SettingsPopup::kSystemNotificationsEnabledKey, true); }

bool playerNotificationsEnabled() { return store()->getBool(LocalNotificationHandler::kEnabledKey, true); }

// The data pointer is passed on as it is, and soundsCheckboxPressed gives the address of a local
// variable, so a listener must read it during the call and not keep it.
void dispatch(const char* event, void* data = nullptr) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, data);
}

// The description text `name` of an option node, localized and fitted.
void describe(const engine::Node* option, const char* name, const char* key) {
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(option, name), key,
                                                       false);
}

bool isHttps(const std::string& url) {
    static constexpr char kScheme[] = "https:";
    // The array size counts the terminating zero, so the scheme is 6 characters long. A text of 6
    // or fewer is refused, which also keeps the loop below within the string.
    if (url.size() <= sizeof(kScheme) - 1) {
        return false;
    }
    for (size_t i = 0; i + 1 < sizeof(kScheme); ++i) {
        // tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes; hence the cast.
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

SettingsPopup* SettingsPopup::create(const std::function<void()>& closeCallback) {
    // The RefPtr holds the popup while init runs, so a failed init drops it on return and the
    // destructor takes it off the listener list again.
    engine::RefPtr<SettingsPopup> popup = NodeCreation::adopt(new (std::nothrow) SettingsPopup(closeCallback));
    if (!popup || !popup->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

// Registration comes before init, so a login callback can reach a popup that has no buttons yet;
// updateFacebookButtonState allows for that. The destructor must undo it, or FacebookHandler would
// keep a dangling listener.
SettingsPopup::SettingsPopup(const std::function<void()>& closeCallback) : m_closeCallback(closeCallback) {
    FacebookHandler::addListener(this);
}

SettingsPopup::~SettingsPopup() { FacebookHandler::removeListener(this); }

bool SettingsPopup::init() {
    // The base init goes first, since all the lookups below start from m_popupLayer.
    if (!BasicPopup::init(kScene)) {
        return false;
    }
    m_popupLayer->runAction(m_timeline);
    adjustPopupScale();
    engine::Node* container = RequiredNode::child<engine::Node>(m_popupLayer, "centerContainer");
    engine::Node* popup = RequiredNode::child<engine::Node>(container, "popup");
    initCloseButton(popup, "btnClose");
    describe(popup, "txtTitle", "SETTINGS_POPUP/TITLE");

    m_mainScrollView = RequiredNode::child<engine::ui::ScrollView>(popup, "mainScrollView");
    m_mainScrollView->setScrollBarEnabled(false);
    m_mainScrollView->setBounceEnabled(false);
    m_mainScrollView->addEventListener(
        [this](engine::Ref* sender, engine::ui::ScrollView::EventType type) { onScrollEvent(sender, type); });

    m_mainSlider = RequiredNode::child<engine::ui::Slider>(popup, "mainSlider");
    const engine::Sprite* ball = m_mainSlider->getBallRenderer();
    const float ballWidth = ball != nullptr ? ball->getContentSize().width : 0.0f;
    const float sliderWidth = m_mainSlider->getContentSize().width;
    if (sliderWidth > 0 && ballWidth > 0) {
        // Half the ball's width as a percentage of the slider: a ball 60 wide on a slider 600 wide
        // gives 5, so the ball's centre keeps to 5..95 and the ball does not stick out at the
        // ends.
        m_sliderMargin = static_cast<int>(ballWidth * 50 / sliderWidth);
    }
    m_mainSlider->addEventListener(
        [this](engine::Ref* sender, engine::ui::Slider::EventType type) { onSliderEvent(sender, type); });
    // The margin is the lowest percent in use and stands for the start of the list.
    m_mainSlider->setPercent(m_sliderMargin);
    if (!sliderMapsTheList()) {
        // Nothing to scroll, or no room for the ball: the mapping has no range.
        m_mainSlider->setVisible(false);
    }

    engine::Node* options = RequiredNode::child<engine::Node>(m_mainScrollView, "nodeOptions");

    engine::Node* facebook = RequiredNode::child<engine::Node>(options, "nodeFacebook");
    describe(facebook, "txtFacebook", "SETTINGS_POPUP/FACEBOOK_DESC");
    m_btnFacebook = RequiredNode::child<engine::ui::Button>(facebook, "btnFacebook");
    m_btnFacebook->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { facebookButtonPressed(sender, type); });
    m_btnLogout = RequiredNode::child<engine::ui::Button>(facebook, "btnLogout");
    m_btnLogout->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { logoutButtonPressed(sender, type); });
    CommonModuleUtils::setButtonLocalizedLabel(m_btnLogout, "SETTINGS_POPUP/LOGOUT");
    // Needs both buttons, so it runs only after the second one has been found.
    updateFacebookButtonState();

    engine::Node* sounds = RequiredNode::child<engine::Node>(options, "nodeSounds");
    describe(sounds, "txtSounds", "SETTINGS_POPUP/SOUNDS_DESC");
    auto* soundCheckBox = RequiredNode::child<engine::ui::CheckBox>(sounds, "soundCheckBox");
    soundCheckBox->addEventListener(
        [this](engine::Ref* sender, engine::ui::CheckBox::EventType type) { soundsCheckboxPressed(sender, type); });
    // Any volume above zero counts as on, so the box does not tell a low volume from a full one.
    soundCheckBox->setSelected(SoundsHandler::getSoundVolume() > 0);

    engine::Node* notifications = RequiredNode::child<engine::Node>(options, "nodeNotifications");
    describe(notifications, "txtNotifications", "SETTINGS_POPUP/NOTIFICATIONS_DESC");
    m_notificationCheckBox = RequiredNode::child<engine::ui::CheckBox>(notifications, "notificationCheckBox");
    m_notificationCheckBox->addEventListener([this](engine::Ref* sender, engine::ui::CheckBox::EventType type) {
        notificationsCheckboxPressed(sender, type);
    });
    m_notificationCheckBox->setSelected(systemNotificationsEnabled() && playerNotificationsEnabled());

    engine::Node* invite = RequiredNode::child<engine::Node>(options, "nodeInviteFriend");
    describe(invite, "txtInviteFriend", "SETTINGS_POPUP/INVITE_DESC");
    auto* btnInvite = RequiredNode::child<engine::ui::Button>(invite, "btnInvite");
    btnInvite->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { inviteFriendsPressed(sender, type); });
    CommonModuleUtils::setButtonLocalizedLabel(btnInvite, "SETTINGS_POPUP/INVITE");
    CommonModuleUtils::setEnabled(btnInvite, true, kDisabledColour);

    engine::Node* contact = RequiredNode::child<engine::Node>(options, "nodeContactUs");
    describe(contact, "txtContactUs", "SETTINGS_POPUP/CONTACT_US_DESC");
    auto* btnSupport = RequiredNode::child<engine::ui::Button>(contact, "btnSupport");
    btnSupport->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { contactUsPressed(sender, type); });
    CommonModuleUtils::setButtonLocalizedLabel(btnSupport, "SETTINGS_POPUP/SUPPORT");

    engine::Node* legal = RequiredNode::child<engine::Node>(options, "nodeTermsPolicy");
    m_btnTerms = RequiredNode::child<engine::ui::Button>(legal, "btnTerms");
    m_btnTerms->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { termsConditionPressed(sender, type); });
    CommonModuleUtils::setButtonLocalizedLabel(m_btnTerms, "SETTINGS_POPUP/TERMS_CONDITIONS");
    m_btnPrivacy = RequiredNode::child<engine::ui::Button>(legal, "btnPrivacy");
    m_btnPrivacy->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { privacyPolicyPressed(sender, type); });
    CommonModuleUtils::setButtonLocalizedLabel(m_btnPrivacy, "SETTINGS_POPUP/PRIVACY_POLICY");

    const std::string version = CommonModule::getVersion();
    CommonModuleUtils::setCaptionAndFitBounds(
        RequiredNode::child<engine::ui::BitmapText>(popup, "txtVersion"),
        LocalizationHandler::getLocalizedValue("SETTINGS_POPUP/VERSION", 1, version.c_str()), false);

    // The direct call gives the links their right state before the popup is seen; the timer then
    // keeps them in step with the network and the configured addresses.
    checkAndUpdateButtonStatus(0);
    schedule([this](float dt) { checkAndUpdateButtonStatus(dt); }, kLinkRefreshSeconds, kLinkRefreshKey);
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

// --- List and slider ----------------------------------------------------------------------------

bool SettingsPopup::sliderMapsTheList() const {
    // Guards the divisions in both handlers. The first test makes the scroll range positive, and a
    // margin below 50 keeps 100 - 2 * margin above zero.
    return m_mainScrollView->getInnerContainerSize().height > m_mainScrollView->getContentSize().height &&
           m_sliderMargin < 50;
}

void SettingsPopup::onScrollEvent(engine::Ref* /*sender*/, engine::ui::ScrollView::EventType type) {
    if (type != engine::ui::ScrollView::EventType::ContainerMoved || !m_mainSlider->isVisible() ||
        !sliderMapsTheList()) {
        return;
    }
    const float range = m_mainScrollView->getInnerContainerSize().height - m_mainScrollView->getContentSize().height;
    const float y = m_mainScrollView->getInnerContainer()->getPositionY();
    // The container's y runs from -range to 0, which is mapped to margin..100 - margin. With a
    // range of 400 and a margin of 5, y = -400 gives 5, y = -100 gives 5 + 0.75 * 90 = 72.5, cut
    // to 72, and y = 0 gives 95.
    m_mainSlider->setPercent(static_cast<int>(m_sliderMargin + (y / range + 1) * (100 - 2 * m_sliderMargin)));
}

void SettingsPopup::onSliderEvent(engine::Ref* /*sender*/, engine::ui::Slider::EventType /*type*/) {
    if (!sliderMapsTheList()) {
        return;
    }
    // The slider itself can report 0..100, so a drag into either margin is pulled back to the
    // nearest end of the usable span.
    int percent = m_mainSlider->getPercent();
    if (percent < m_sliderMargin) {
        percent = m_sliderMargin;
    } else if (percent > 100 - m_sliderMargin) {
        percent = 100 - m_sliderMargin;
    }
    const float range = m_mainScrollView->getInnerContainerSize().height - m_mainScrollView->getContentSize().height;
    engine::Node* inner = m_mainScrollView->getInnerContainer();
    // The inverse of the formula in onScrollEvent: with a range of 400 and a margin of 5, 50
    // percent gives 400 * 45 / 90 - 400 = -200, the middle of the list. The x position is kept.
    m_mainScrollView->setInnerContainerPosition(
        engine::Vec2(inner->getPositionX(),
                     range * static_cast<float>(percent - m_sliderMargin) / static_cast<float>(100 - 2 * m_sliderMargin) -
                         range));
    // Written last, so the ball ends at the clamped percent even if moving the container has set
    // the slider through onScrollEvent.
    m_mainSlider->setPercent(percent);
}

// --- Social login -------------------------------------------------------------------------------

void SettingsPopup::facebookButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!touchEnded(sender, type)) {
        return;
    }
    SoundsHandler::playSfx("btn-click", false);
    AnalyticsHandler::postCrashlyticsCustomLog("Setting popup FBLogin button clicked");
    // The login may answer after the popup has gone.
    engine::WeakRef<SettingsPopup> self(this);
    FacebookHandler::showFacebookLoginUI(this, false, [self] {
        if (SettingsPopup* popup = self.get()) {
            popup->updateFacebookButtonState();
        }
    });
}

void SettingsPopup::logoutButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!touchEnded(sender, type)) {
        return;
    }
    SoundsHandler::playSfx("btn-click", false);
    // The buttons are not switched here; that happens in onFacebookLogout when the handler reports
    // back.
    FacebookHandler::logout();
}

// Success and failure are treated alike, because the button state is read back from
// FacebookHandler and not from the arguments. A second refresh by the login callback does no harm
// for the same reason.
void SettingsPopup::onFacebookLogin(const sFBLoginData* /*loginData*/, const sFBErrorData* /*errorData*/) {
    updateFacebookButtonState();
}

void SettingsPopup::onFacebookLogout() { updateFacebookButtonState(); }

void SettingsPopup::onFacebookAppInvite(const sFBAppInviteResult* /*result*/, const sFBErrorData* /*errorData*/) {}

void SettingsPopup::updateFacebookButtonState() {
    if (m_btnFacebook == nullptr || m_btnLogout == nullptr) {
        return;  // a login answer before the buttons exist
    }
    // Exactly one of the two buttons is visible after this method. The texts inside the login
    // button are filled only when it is the one shown.
    if (FacebookHandler::isLoggedIn()) {
        m_btnFacebook->setVisible(false);
        m_btnLogout->setVisible(true);
        return;
    }
    m_btnFacebook->setVisible(true);
    m_btnLogout->setVisible(false);
    auto* incentive = RequiredNode::child<engine::Node>(m_btnFacebook, "nodeIncentive");
    auto* nonIncentive = RequiredNode::child<engine::Node>(m_btnFacebook, "nodeNonIncentive");
    // The reward setting is asked again on each refresh, so the two variants of the login button
    // and the coin amount follow a change made while the popup is open.
    const bool incentivised = FacebookHandler::isIncentivisedLoginEnabled();
    incentive->setVisible(incentivised);
    nonIncentive->setVisible(!incentivised);
    engine::Node* shown = incentivised ? incentive : nonIncentive;
    describe(shown, "txtConnect", "SETTINGS_POPUP/CONNECT");
    if (incentivised) {
        CommonModuleUtils::setCaptionAndFitBounds(
            RequiredNode::child<engine::ui::BitmapText>(incentive, "txtCoinsAmount"),
            TextUtils::formatWithCommas(FacebookHandler::getIncentivisedLoginReward(), 0), false);
    }
}

// --- Sound and notifications --------------------------------------------------------------------

void SettingsPopup::soundsCheckboxPressed(engine::Ref* /*sender*/, engine::ui::CheckBox::EventType type) {
    bool on = type == engine::ui::CheckBox::EventType::Selected;
    // Sound and music are switched together between 0 and 1. An earlier volume is not remembered:
    // with 0.4 set, unticking and ticking the box leaves both at 1.
    const float volume = on ? 1.0f : 0.0f;
    SoundsHandler::setSoundVolume(volume);
    SoundsHandler::setMusicVolume(volume);
    dispatch(EventNames::SOUND_SETTING_CHANGED_EVENT, &on);
    // After the change: the click is heard only when the sound came on.
    SoundsHandler::playSfx("btn-click", false);
}

void SettingsPopup::notificationsCheckboxPressed(engine::Ref* /*sender*/, engine::ui::CheckBox::EventType type) {
    if (type == engine::ui::CheckBox::EventType::Unselected) {
        store()->setBool(LocalNotificationHandler::kEnabledKey, false);
        PushNotificationManager::unsubscribeNotifications();
        return;
    }
    // The wish is stored even while the device blocks notifications. If they are still blocked
    // when a settings popup next finishes showing, updateNotificationsCheckBoxState sets it back
    // to false.
    store()->setBool(LocalNotificationHandler::kEnabledKey, true);
    PushNotificationManager::resubscribeNotifications();
    if (!systemNotificationsEnabled()) {
        // The device blocks them: the notifications popup explains how to allow them, and a
        // fresh settings screen follows it.
        dispatch(EventNames::OPEN_SETTINGS_POPUP);
        dispatch(EventNames::OPEN_NOTIFICATIONS_POPUP);
        hide({});
    }
}

// A device block overrides the player's flag and always clears the box. With persist set, the
// block is also written into the player's flag and the push subscription is dropped, so lifting
// the block later does not tick the box by itself.
void SettingsPopup::updateNotificationsCheckBoxState(bool persist) {
    if (systemNotificationsEnabled()) {
        m_notificationCheckBox->setSelected(playerNotificationsEnabled());
        return;
    }
    m_notificationCheckBox->setSelected(false);
    if (persist) {
        store()->setBool(LocalNotificationHandler::kEnabledKey, false);
        PushNotificationManager::unsubscribeNotifications();
    }
}

void SettingsPopup::onShowFinished() {
    BasicPopup::onShowFinished();
    // init only displayed the state; here it is also stored, once the popup has finished
    // appearing.
    updateNotificationsCheckBoxState(true);
}

// --- Invite, support and links ------------------------------------------------------------------

void SettingsPopup::inviteFriendsPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!touchEnded(sender, type)) {
        return;
    }
    SoundsHandler::playSfx("btn-click", false);
    // The share screen is given this popup's parent, so it does not depend on the popup's own
    // node. Its result is ignored.
    XPlatformShareHandler::showShareScreen(getParent(), [](int, const std::string&) {}, false);
}

void SettingsPopup::contactUsPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!touchEnded(sender, type)) {
        return;
    }
    // The address travels as a map entry through the bridge's JSON writer, never inside text.
    engine::ValueMap params;
    params["email"] = engine::Value(ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::SUPPORT_EMAIL));
    SoundsHandler::playSfx("btn-click", false);
    dispatch(EventNames::MANAGED_BACKGROUND_TASK_STARTED);  // the mail application takes the app to the background
    sendMessageWithParams("sendFeedbackByMail", engine::Value(std::move(params)), ModuleNames::COMMON_MODULE);
}

void SettingsPopup::sendFeedbackDoneCB(engine::Node* /*node*/, const engine::Value& /*value*/) {}

// Decides both whether a link button is enabled and whether a press opens anything, so the two
// cannot disagree on an address. An empty address is refused without a log line.
bool SettingsPopup::isOpenableLink(const std::string& path, bool& refusalLogged) const {
    if (path.empty()) {
        return false;
    }
    if (isHttps(path) && ExternalUrl::isOpenable(path)) {
        return true;
    }
    // The timer repeats this check for as long as the popup lives, so the flag limits the warning
    // to one. Each link has its own flag, and a refused terms link does not silence the warning
    // for the privacy link.
    if (!refusalLogged) {
        refusalLogged = true;
        engine::log(engine::LogLevel::Warn, kLogTag, "a legal link that is not an https address is never opened");
    }
    return false;
}

void SettingsPopup::openLink(const std::string& path, bool& refusalLogged) {
    // Checked again at the press, because the button's state may be as old as one refresh interval
    // and the network may have gone since.
    if (isOpenableLink(path, refusalLogged) && CommonModuleUtils::isConnectedToNetwork()) {
        ExternalUrl::open(path, kLogTag);
    }
}

void SettingsPopup::termsConditionPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (touchEnded(sender, type)) {
        // The address is fetched at the press and not kept from init, so a changed configuration
        // takes effect at once.
        openLink(CommonModule::getTermsAndConditionsPath(), m_termsRefusalLogged);
    }
}

void SettingsPopup::privacyPolicyPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (touchEnded(sender, type)) {
        openLink(CommonModule::getPrivacyPolicyPath(), m_privacyRefusalLogged);
    }
}

void SettingsPopup::checkAndUpdateButtonStatus(float /*dt*/) {
    const bool connected = CommonModuleUtils::isConnectedToNetwork();
    if (m_btnTerms != nullptr) {
        // While offline the address is not examined at all, so a refusal is logged only once there
        // is a connection or the button is pressed.
        CommonModuleUtils::setEnabled(
            m_btnTerms, connected && isOpenableLink(CommonModule::getTermsAndConditionsPath(), m_termsRefusalLogged),
            kDisabledColour);
    }
    if (m_btnPrivacy != nullptr) {
        CommonModuleUtils::setEnabled(
            m_btnPrivacy, connected && isOpenableLink(CommonModule::getPrivacyPolicyPath(), m_privacyRefusalLogged),
            kDisabledColour);
    }
}

void SettingsPopup::onHideFinished() {
    // Calling an empty std::function throws, and the popup may be created without a callback.
    if (m_closeCallback) {
        m_closeCallback();
    }
}
