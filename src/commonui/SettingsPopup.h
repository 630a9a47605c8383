#pragma once

#include <functional>
#include <string>

#include "commonui/BasicPopup.h"
#include "engine/base/Types.h"
#include "engine/services/Value.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "social/IFacebookListener.h"

namespace engine::ui {
class Button;
}

// The game's settings screen, a vertically scrolling list: connecting or disconnecting the
// social account (with its coin incentive), the sound and notification switches, inviting
// friends, writing to support, the legal links and the app version. Settings take effect at
// once. A slider beside the list follows its scroll position and scrolls it; it is hidden when
// the list has nothing to scroll or its ball leaves the slider no room. The login buttons follow
// the social login's answers (it is a listener from construction to destruction), and the link
// buttons follow the network every 5 s.
//
// The legal links are server-controlled: only an https address is ever opened, and a link with
// any other address stays disabled.
class SettingsPopup : public BasicPopup, public IFacebookListener {
public:
    static constexpr const char* kScene = "Settings.csb";
    // The player's choice is the notification handler's key; the device's own permission is
    // written by the Java part and only read here. Both default to true.
    static constexpr const char* kSystemNotificationsEnabledKey = "areSystemNotificationsEnabled";
    static constexpr float kLinkRefreshSeconds = 5.0f;
    static constexpr engine::Color3B kDisabledColour{192, 192, 192};

    // --- Life cycle ------------------------------------------------------------------------
    // Neither attached nor shown: the opener calls showPopup. Null when it cannot be initialised.
    static SettingsPopup* create(const std::function<void()>& closeCallback);
    ~SettingsPopup() override;

    using BasicPopup::init;
    bool init() override;

    // --- Options ---------------------------------------------------------------------------
    void facebookButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void logoutButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void inviteFriendsPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void contactUsPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void termsConditionPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void privacyPolicyPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void soundsCheckboxPressed(engine::Ref* sender, engine::ui::CheckBox::EventType type);
    void notificationsCheckboxPressed(engine::Ref* sender, engine::ui::CheckBox::EventType type);

    // --- List and slider -------------------------------------------------------------------
    void onScrollEvent(engine::Ref* sender, engine::ui::ScrollView::EventType type);
    void onSliderEvent(engine::Ref* sender, engine::ui::Slider::EventType type);
    int getSliderMargin() const { return m_sliderMargin; }

    // --- State shown -----------------------------------------------------------------------
    void updateFacebookButtonState();
    // A device that blocks notifications shows the switch off; with `persist` the player's
    // choice is switched off as well.
    void updateNotificationsCheckBoxState(bool persist);
    void checkAndUpdateButtonStatus(float dt);
    void sendFeedbackDoneCB(engine::Node* node, const engine::Value& value);

    // --- Social login ----------------------------------------------------------------------
    void onFacebookLogin(const sFBLoginData* loginData, const sFBErrorData* errorData) override;
    void onFacebookLogout() override;
    void onFacebookAppInvite(const sFBAppInviteResult* result, const sFBErrorData* errorData) override;

protected:
    void onShowFinished() override;
    void onHideFinished() override;

private:
    explicit SettingsPopup(const std::function<void()>& closeCallback);

    // The slider maps the list only when the list scrolls and the ball leaves the slider room.
    bool sliderMapsTheList() const;
    // Non-empty and https: anything else is never opened. Logs a refused address once.
    bool isOpenableLink(const std::string& path, bool& refusalLogged) const;
    void openLink(const std::string& path, bool& refusalLogged);

    std::function<void()> m_closeCallback;  // may be empty
    engine::ui::Button* m_btnFacebook = nullptr;
    engine::ui::Button* m_btnLogout = nullptr;
    engine::ui::Button* m_btnTerms = nullptr;
    engine::ui::Button* m_btnPrivacy = nullptr;
    engine::ui::ScrollView* m_mainScrollView = nullptr;
    engine::ui::Slider* m_mainSlider = nullptr;
    engine::ui::CheckBox* m_notificationCheckBox = nullptr;
    int m_sliderMargin = 0;  // percent kept free at each end: ball width x 50 / slider width
    bool m_termsRefusalLogged = false;
    bool m_privacyRefusalLogged = false;
};
