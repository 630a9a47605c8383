/*
 * Opens the settings popup on a simulated device and checks its switches, list slider, login and
 * link buttons, support mail, invite and closing. Tests first put volumes, stored flags, cached
 * tables or network state in place, then call open(), which creates the popup, shows it and steps
 * until it has appeared; helpers find the controls by path. Taps or direct handler calls follow,
 * and results are read from the controls, the posted events, the messages sent to the platform
 * side, the key-value store and the closes counter. A parameterized fixture repeats the layout
 * check for several screen sizes.
 */
#include <memory>
#include <string>
#include <vector>

#include "HubPopupTestSupport.h"
#include "ads/XPlatformShareHandler.h"
#include "commonui/CommonModule.h"
#include "commonui/SettingsPopup.h"
#include "commonui/SoundsHandler.h"
#include "core/EventNames.h"
#include "core/IEngineDelegate.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "platform/Device.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/config/ParseHandler.h"
#include "services/notifications/LocalNotificationHandler.h"
#include "support/ScreenSizes.h"
#include "social/FacebookHandler.h"

using engine::Value;
using engine::ValueMap;

namespace {

constexpr int kSettle = 20;  // frames enough for the popup to appear (17) or disappear (13)

// The settings screen on an online device with the social module started (its cached settings
// say whether logging in pays), and every custom event it posts recorded in order.
class SettingsPopupTest : public commonuitest::HubPopupTest {
protected:
    explicit SettingsPopupTest(engine::testing::HarnessOptions options = commonuitest::resourcesOptions())
        : HubPopupTest(std::move(options)) {
        setOnline(true);
        ConfigurationStorageHandler::initialize();
        for (const char* event : {EventNames::SOUND_SETTING_CHANGED_EVENT, EventNames::OPEN_SETTINGS_POPUP,
                                  EventNames::OPEN_NOTIFICATIONS_POPUP, EventNames::MANAGED_BACKGROUND_TASK_STARTED}) {
            // The lambda copies the event name, as the loop variable ends with each round. It also
            // captures the fixture, so the listeners must be removed in the destructor before the
            // fixture is gone.
            m_listeners.push_back(dispatcher()->addCustomEventListener(event, [this, event](engine::CustomEvent* e) {
                std::string line = event;
                // Building a std::string compares the text rather than two pointers. Only this
                // event's data is read as a bool, giving for example "SOUND_SETTING_CHANGED_EVENT
                // false"; the other names are recorded alone.
                if (std::string(event) == EventNames::SOUND_SETTING_CHANGED_EVENT) {
                    line += *static_cast<const bool*>(e->getUserData()) ? " true" : " false";
                }
                posted.push_back(line);
            }));
        }
    }
    ~SettingsPopupTest() override {
        for (engine::EventListener* listener : m_listeners) {
            dispatcher()->removeEventListener(listener);
        }
    }

    static void setOnline(bool online) {
        // Starts from the current settings so that only the connection flag changes.
        platform::DeviceSettings settings = platform::Device::settings();
        settings.connectedToInternet = online;
        platform::Device::setSettings(settings);
    }
    // The social module's start-up, its cached settings paying `incentive` for a login (0: none).
    void startSocial(int incentive) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const ValueMap row{{"Incentivised", Value(incentive > 0)}, {"CoinsReward", Value(incentive)}};
        // The table is a list of rows under the results key, here with a single row. It must be on
        // disk before initialize() starts the module, which is meant to find it there.
        files->writeValueMap(ValueMap{{ParseHandler::kResultsKey, Value(engine::ValueVector{Value(row)})}},
                             files->getWritablePath() + "FBLogin.plist");
        FacebookHandler::initialize(player);
    }
    // The legal links as the common settings table gives them.
    static void legalLinks(const std::string& terms, const std::string& privacy) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::string path = files->getWritablePath() + "TestCommonSettings.plist";
        const ValueMap row{{"TermsAndConditionsPath", Value(terms)}, {"PrivacyPolicyPath", Value(privacy)}};
        files->writeValueMap(ValueMap{{ParseHandler::kResultsKey, Value(engine::ValueVector{Value(row)})}}, path);
        // ASSERT needs a function that returns void, and on failure it leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(CommonModule::getCommonSettings().loadParseLocalConfiguration(path));
    }

    // Returns null if creation failed, so tests assert on the result first. They keep it in a
    // RefPtr because the popup leaves its layer on closing while its state is still checked. The
    // callback counts the closings in closes.
    SettingsPopup* open() {
        SettingsPopup* popup = SettingsPopup::create([this] { ++closes; });
        if (popup != nullptr) {
            popup->showPopup(player->popupLayer);
            harness.step(kSettle);
        }
        return popup;
    }
    engine::Node* content(SettingsPopup* popup) {
        return harness.find("centerContainer/popup", popup->getPopupLayer());
    }
    engine::Node* option(SettingsPopup* popup, const std::string& path) {
        return harness.find("mainScrollView/nodeOptions/" + path, content(popup));
    }
    // Gives null both for a missing node and for one of another type, since dynamic_cast passes
    // null through.
    template <class T>
    T* optionAs(SettingsPopup* popup, const std::string& path) {
        return dynamic_cast<T*>(option(popup, path));
    }
    engine::ui::ScrollView* list(SettingsPopup* popup) {
        return harness.findAs<engine::ui::ScrollView>("mainScrollView", content(popup));
    }
    engine::ui::Slider* slider(SettingsPopup* popup) {
        return harness.findAs<engine::ui::Slider>("mainSlider", content(popup));
    }
    // The list's scroll range, H - h.
    float range(SettingsPopup* popup) {
        // Positive when the content is taller than the window, which is when there is something to
        // scroll.
        return list(popup)->getInnerContainerSize().height - list(popup)->getContentSize().height;
    }
    // Runs from -range at the top of the list to 0 at the bottom.
    float listY(SettingsPopup* popup) { return list(popup)->getInnerContainer()->getPositionY(); }
    // Returns the enabled state and, on the way, checks that the colour agrees with it: white if
    // enabled, the disabled colour if not. A test that expects false therefore covers the colour
    // too.
    static bool enabledAndWhite(engine::ui::Button* button) {
        const engine::Color3B colour = button->getColor();
        const engine::Color3B expected =
            button->isEnabled() ? engine::Color3B(255, 255, 255) : SettingsPopup::kDisabledColour;
        EXPECT_TRUE(colour.r == expected.r && colour.g == expected.g && colour.b == expected.b) << button->getName();
        return button->isEnabled();
    }
    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

    std::vector<std::string> posted;
    int closes = 0;

private:
    std::vector<engine::EventListener*> m_listeners;
};

TEST_F(SettingsPopupTest, TheSoundSwitchSetsBothVolumesAndIsHeardOnlyWhenItComesOn) {
    const struct {
        float before;
        float after;
        const char* event;
        size_t clicks;
    } cases[] = {{1.0f, 0.0f, "SOUND_SETTING_CHANGED_EVENT false", 0}, {0.0f, 1.0f, "SOUND_SETTING_CHANGED_EVENT true", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        SoundsHandler::setSoundVolume(c.before);
        SoundsHandler::setMusicVolume(c.before);
        engine::RefPtr<SettingsPopup> popup = open();
        ASSERT_TRUE(popup);
        auto* box = optionAs<engine::ui::CheckBox>(popup.get(), "nodeSounds/soundCheckBox");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isSelected(), c.before > 0);
        // Opening may have posted events or played sounds of its own; clearing both leaves just
        // what the tap causes.
        posted.clear();
        harness.audio().clear();
        ASSERT_TRUE(harness.tap(box));
        EXPECT_FLOAT_EQ(SoundsHandler::getSoundVolume(), c.after);
        EXPECT_FLOAT_EQ(SoundsHandler::getMusicVolume(), c.after);
        EXPECT_EQ(posted, std::vector<std::string>{c.event});
        EXPECT_EQ(countSound("btn-click"), c.clicks);
        // The popup is taken down so that the next round opens a new one, which has to read the
        // changed volumes.
        popup->removeFromParent(true);
    }
}

TEST_F(SettingsPopupTest, ADeviceThatBlocksNotificationsSwitchesThemOffAndSendsThePlayerOnToAllowThem) {
    // The two flags differ: the first says what the device allows, the second what the player
    // chose. Opening must turn the stored choice off although it was on.
    store()->setBool(SettingsPopup::kSystemNotificationsEnabledKey, false);
    store()->setBool(LocalNotificationHandler::kEnabledKey, true);
    engine::RefPtr<SettingsPopup> popup = open();
    ASSERT_TRUE(popup);
    auto* box = optionAs<engine::ui::CheckBox>(popup.get(), "nodeNotifications/notificationCheckBox");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isSelected());
    // The default is the opposite of the expected value, so a key that is absent from the store
    // fails the check too. The other reads of the store in these tests do the same.
    EXPECT_FALSE(store()->getBool(LocalNotificationHandler::kEnabledKey, true));
    EXPECT_EQ(sent("unsubscribeNotifications"), 1u);

    posted.clear();
    ASSERT_TRUE(harness.tap(box));
    EXPECT_TRUE(store()->getBool(LocalNotificationHandler::kEnabledKey, false));
    EXPECT_EQ(sent("resubscribeNotifications"), 1u);
    // Comparing whole vectors fixes the order as well: settings is requested before notifications.
    EXPECT_EQ(posted, (std::vector<std::string>{"OPEN_SETTINGS_POPUP", "OPEN_NOTIFICATIONS_POPUP"}));
    // The popup needs 13 frames to disappear, so after 20 it must have closed and left its parent.
    harness.step(kSettle);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_FALSE(store()->getBool(SettingsPopup::kSystemNotificationsEnabledKey, true));  // never written here
}

TEST_F(SettingsPopupTest, ThePlayersNotificationChoiceIsShownAndStoredWhileTheDeviceAllowsThem) {
    store()->setBool(LocalNotificationHandler::kEnabledKey, false);
    engine::RefPtr<SettingsPopup> popup = open();
    ASSERT_TRUE(popup);
    auto* box = optionAs<engine::ui::CheckBox>(popup.get(), "nodeNotifications/notificationCheckBox");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isSelected());
    ASSERT_TRUE(harness.tap(box));
    EXPECT_TRUE(store()->getBool(LocalNotificationHandler::kEnabledKey, false));
    EXPECT_EQ(sent("resubscribeNotifications"), 1u);
    ASSERT_TRUE(harness.tap(box));
    EXPECT_FALSE(store()->getBool(LocalNotificationHandler::kEnabledKey, true));
    EXPECT_EQ(sent("unsubscribeNotifications"), 1u);
    // While the device allows notifications, neither tap may ask for another popup or close this
    // one.
    EXPECT_TRUE(posted.empty());
    harness.step(kSettle);
    EXPECT_EQ(closes, 0);
}

// The shipped slider is 400 wide with a ball 40 wide: 5 percent stay free at each end.
TEST_F(SettingsPopupTest, TheSliderFollowsTheListWithinItsMarginAndScrollsIt) {
    engine::RefPtr<SettingsPopup> popup = open();
    ASSERT_TRUE(popup);
    // Half the ball is 20 of 400, which is 5 percent, so its centre travels from 5 to 95.
    EXPECT_EQ(popup->getSliderMargin(), 5);
    engine::ui::Slider* bar = slider(popup.get());
    ASSERT_TRUE(bar->isVisible());
    ASSERT_GT(range(popup.get()), 0);
    EXPECT_EQ(bar->getPercent(), 5);

    // The slider is read without a step in between, so it must follow the list at once.
    list(popup.get())->jumpToBottom();
    EXPECT_EQ(bar->getPercent(), 95);
    list(popup.get())->jumpToTop();
    EXPECT_EQ(bar->getPercent(), 5);

    // The usable 90 percent map onto the scroll range: 50 lies (50 - 5) / 90 = 0.5 of the way, so
    // the list stands at -0.5 of the range, while 2 and 99 are first pulled back to 5 and 95.
    const struct {
        int dragged;
        int kept;
        float listAt;  // of the range above the top: -1 the top, 0 the bottom
    } drags[] = {{2, 5, -1.0f}, {50, 50, -0.5f}, {99, 95, 0.0f}};
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.dragged);
        bar->setPercent(drag.dragged);
        popup->onSliderEvent(bar, engine::ui::Slider::EventType::PercentChanged);
        EXPECT_EQ(bar->getPercent(), drag.kept);
        EXPECT_NEAR(listY(popup.get()), drag.listAt * range(popup.get()), 0.01f);
    }
}

TEST_F(SettingsPopupTest, ASliderWithNothingToMapIsHiddenAndLeavesTheListAlone) {
    for (const char* fixture : {"settings/flatlist/", "settings/wideball/"}) {
        SCOPED_TRACE(fixture);
        engine::FileUtils::getInstance()->addSearchPath(std::string(SLOT_TEST_FIXTURES_DIR) + fixture, true);
        engine::RefPtr<SettingsPopup> popup = open();
        ASSERT_TRUE(popup);
        engine::ui::Slider* bar = slider(popup.get());
        EXPECT_FALSE(bar->isVisible());
        const float before = listY(popup.get());
        const int percent = bar->getPercent();
        // The handlers are called although the slider is hidden, and the list must stay where it
        // was.
        popup->onScrollEvent(list(popup.get()), engine::ui::ScrollView::EventType::ContainerMoved);
        bar->setPercent(70);
        popup->onSliderEvent(bar, engine::ui::Slider::EventType::PercentChanged);
        EXPECT_EQ(listY(popup.get()), before);
        EXPECT_EQ(bar->getPercent(), 70);  // untouched by the mapping
        (void)percent;
        popup->removeFromParent(true);
        std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
        // Removes the path that this round put in front, so that the fixtures do not stack up.
        paths.erase(paths.begin());
        engine::FileUtils::getInstance()->setSearchPaths(paths);
    }
}

TEST_F(SettingsPopupTest, TheLoginButtonsFollowTheLoginStateAndShowTheIncentive) {
    // Has to come before open(), so that the reward is known when the popup sets up its button.
    startSocial(5000);
    engine::RefPtr<SettingsPopup> popup = open();
    ASSERT_TRUE(popup);
    auto* connect = optionAs<engine::ui::Button>(popup.get(), "nodeFacebook/btnFacebook");
    auto* logout = optionAs<engine::ui::Button>(popup.get(), "nodeFacebook/btnLogout");
    ASSERT_TRUE(connect != nullptr && logout != nullptr);
    EXPECT_TRUE(connect->isVisible());
    EXPECT_FALSE(logout->isVisible());
    EXPECT_TRUE(visibleAt(connect, "nodeIncentive"));
    EXPECT_FALSE(visibleAt(connect, "nodeNonIncentive"));
    EXPECT_EQ(textAt(connect, "nodeIncentive/txtCoinsAmount"), "5,000");
    EXPECT_EQ(textAt(connect, "nodeIncentive/txtConnect"), localized("SETTINGS_POPUP/CONNECT"));
    EXPECT_EQ(textAt(logout, "label"), localized("SETTINGS_POPUP/LOGOUT"));

    // The player logs in from the popup: the answer reaches it as a listener.
    ASSERT_TRUE(harness.tap(connect));
    EXPECT_EQ(sent("login"), 1u);
    // Plays the platform's answer to the login message; the popup stays open and must swap its two
    // buttons when it arrives.
    NDKHelper::dispatchMessage("onLoginResult",
                               Value(ValueMap{{"userID", Value("fb-1")}, {"userName", Value("Ann Lee")},
                                              {"userFirstName", Value("Ann")}, {"userLastName", Value("Lee")},
                                              {"userEmail", Value("")}, {"accessToken", Value("token-1")}}));
    harness.step(2);
    ASSERT_TRUE(FacebookHandler::isLoggedIn());
    EXPECT_FALSE(connect->isVisible());
    EXPECT_TRUE(logout->isVisible());

    // The login's success popup covers the screen now; the popup's own handler logs out.
    popup->logoutButtonPressed(logout, engine::ui::Widget::TouchEventType::Ended);
    EXPECT_EQ(sent("logout"), 1u);
}

TEST_F(SettingsPopupTest, WithoutAnIncentiveTheConnectButtonShowsItsPlainContent) {
    // An incentive of 0 is written as not incentivised with a reward of 0.
    startSocial(0);
    engine::RefPtr<SettingsPopup> popup = open();
    ASSERT_TRUE(popup);
    auto* connect = optionAs<engine::ui::Button>(popup.get(), "nodeFacebook/btnFacebook");
    ASSERT_NE(connect, nullptr);
    EXPECT_FALSE(visibleAt(connect, "nodeIncentive"));
    EXPECT_TRUE(visibleAt(connect, "nodeNonIncentive"));
    EXPECT_EQ(textAt(connect, "nodeNonIncentive/txtConnect"), localized("SETTINGS_POPUP/CONNECT"));
}

TEST_F(SettingsPopupTest, TheLinkButtonsFollowTheNetworkWithinFiveSeconds) {
    legalLinks("https://example.invalid/terms", "https://example.invalid/privacy");
    engine::RefPtr<SettingsPopup> popup = open();
    ASSERT_TRUE(popup);
    auto* terms = optionAs<engine::ui::Button>(popup.get(), "nodeTermsPolicy/btnTerms");
    auto* privacy = optionAs<engine::ui::Button>(popup.get(), "nodeTermsPolicy/btnPrivacy");
    ASSERT_TRUE(terms != nullptr && privacy != nullptr);
    EXPECT_TRUE(enabledAndWhite(terms));
    EXPECT_TRUE(enabledAndWhite(privacy));

    setOnline(false);
    // One full refresh interval is stepped after each change of the network, so that a refresh can
    // fall after it.
    harness.stepSeconds(SettingsPopup::kLinkRefreshSeconds);
    EXPECT_FALSE(enabledAndWhite(terms));
    EXPECT_FALSE(enabledAndWhite(privacy));
    setOnline(true);
    harness.stepSeconds(SettingsPopup::kLinkRefreshSeconds);
    EXPECT_TRUE(enabledAndWhite(terms));
    EXPECT_TRUE(enabledAndWhite(privacy));
}

TEST_F(SettingsPopupTest, ALinkOpensOnlyOnlineAndOnlyAnHttpsAddress) {
    const struct {
        const char* why;
        std::string terms;
        bool online;
        bool opened;
    } cases[] = {{"an https page online", "https://example.invalid/terms", true, true},
                 {"offline", "https://example.invalid/terms", false, false},
                 {"no address", "", true, false},
                 {"plain http", "http://example.invalid/terms", true, false},
                 {"a file on the device", "file:///data/data/app/secrets", true, false},
                 {"script", "javascript:alert(1)", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        commonuitest::LogCapture log;
        // Table and connection are set before open(), since each round's popup is to start from
        // them. The privacy address is left empty, so the log lines counted below concern the
        // terms link alone.
        legalLinks(c.terms, "");
        setOnline(c.online);
        // The list of opened addresses grows over the rounds, so only the increase is compared.
        const size_t openedBefore = application.getOpenedUrls().size();
        engine::RefPtr<SettingsPopup> popup = open();
        ASSERT_TRUE(popup);
        auto* terms = optionAs<engine::ui::Button>(popup.get(), "nodeTermsPolicy/btnTerms");
        ASSERT_NE(terms, nullptr);
        EXPECT_EQ(enabledAndWhite(terms), c.opened);
        // Called directly, so the handler itself must refuse even where the disabled button would
        // already stop a tap.
        popup->termsConditionPressed(terms, engine::ui::Widget::TouchEventType::Ended);
        ASSERT_EQ(application.getOpenedUrls().size(), openedBefore + (c.opened ? 1 : 0));
        if (c.opened) {
            EXPECT_EQ(application.getOpenedUrls().back(), c.terms);
        }
        // A refused address is reported once, never spelled out, however often it is checked.
        harness.stepSeconds(2 * SettingsPopup::kLinkRefreshSeconds);
        // rfind with position 0 matches only at the start. An empty address, or an https one while
        // offline, is not a refusal, so three of the six rounds expect a log line: http, file and
        // script.
        const bool refused = !c.terms.empty() && c.terms.rfind("https:", 0) != 0;
        EXPECT_EQ(log.countContaining("never opened"), refused ? 1u : 0u);
        EXPECT_EQ(log.countContaining("secrets"), 0u);
        popup->removeFromParent(true);
    }
}

TEST_F(SettingsPopupTest, SupportGetsAMailToTheConfiguredAddressAsAValueNeverAsText) {
    engine::RefPtr<SettingsPopup> popup = open();
    ASSERT_TRUE(popup);
    // Scrolled down first so that the button lies in the visible part of the list when it is
    // tapped.
    list(popup.get())->jumpToBottom();
    auto* support = optionAs<engine::ui::Button>(popup.get(), "nodeContactUs/btnSupport");
    ASSERT_NE(support, nullptr);
    posted.clear();
    ASSERT_TRUE(harness.tap(support));
    EXPECT_EQ(posted, std::vector<std::string>{"MANAGED_BACKGROUND_TASK_STARTED"});
    const auto mails = javaPart->messagesNamed("sendFeedbackByMail");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].receiver, "ndk-receiver-common-module");
    ASSERT_TRUE(mails[0].params.isMap());
    // Copied, because the recorded messages are const and an entry has to be taken out. Exactly
    // one entry must remain, the address under its own key.
    ValueMap params = mails[0].params.asValueMap();
    params.erase("ndkIdentifier");  // the bridge's own entry
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params.at("email").asString(), ConfigurationStorageHandler::getValueForKey("SUPPORT_EMAIL"));
    // A missing configuration value could make both sides above empty and equal; this rules that
    // out.
    EXPECT_FALSE(params.at("email").asString().empty());
}

TEST_F(SettingsPopupTest, TheVersionLineShowsTheAppVersionAndInviteOpensTheShareSheet) {
    engine::RefPtr<SettingsPopup> popup = open();
    ASSERT_TRUE(popup);
    // The version text takes one argument, so the lookup is made directly; localized() passes an
    // argument count of 0.
    EXPECT_EQ(textAt(content(popup.get()), "txtVersion"),
              LocalizationHandler::getLocalizedValue("SETTINGS_POPUP/VERSION", 1, CommonModule::getVersion().c_str()));
    EXPECT_EQ(textAt(content(popup.get()), "txtTitle"), localized("SETTINGS_POPUP/TITLE"));
    list(popup.get())->jumpToBottom();
    auto* invite = optionAs<engine::ui::Button>(popup.get(), "nodeInviteFriend/btnInvite");
    ASSERT_NE(invite, nullptr);
    EXPECT_TRUE(enabledAndWhite(invite));
    ASSERT_TRUE(harness.tap(invite));
    EXPECT_EQ(sent("showShareScreen"), 1u);
}

TEST_F(SettingsPopupTest, ClosingRunsTheCloseCallbackOnceAndStopsTheRefresh) {
    engine::RefPtr<SettingsPopup> popup = open();
    ASSERT_TRUE(popup);
    harness.pressBack();
    harness.step(kSettle);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(popup->getParent(), nullptr);
    // Two more intervals pass while the reference keeps the popup alive, and the callback must not
    // run again.
    harness.stepSeconds(2 * SettingsPopup::kLinkRefreshSeconds);
    EXPECT_EQ(closes, 1);
}

// The popup shrinks to the visible area where that is narrower than its design, never grows,
// and its list still opens at the top with the slider at its margin.
class SettingsPopupLayoutTest : public SettingsPopupTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so GetParam() can already choose
    // the screen that the base class starts with.
    SettingsPopupLayoutTest() : SettingsPopupTest(test_support::onScreen(commonuitest::resourcesOptions(), GetParam())) {}
};

TEST_P(SettingsPopupLayoutTest, ThePopupFitsTheVisibleAreaWithItsListAtTheTop) {
    engine::RefPtr<SettingsPopup> popup = open();
    ASSERT_TRUE(popup);
    engine::Node* container = harness.find("centerContainer", popup->getPopupLayer());
    ASSERT_NE(container, nullptr);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float scale = container->getScale();
    EXPECT_LE(scale, 1.0f);
    // Size times scale is the size on screen; half a unit is allowed for rounding.
    EXPECT_LE(container->getContentSize().width * scale, visible.width + 0.5f);
    EXPECT_LE(container->getContentSize().height * scale, visible.height + 0.5f);
    EXPECT_FLOAT_EQ(listY(popup.get()), -range(popup.get()));
    EXPECT_EQ(slider(popup.get())->getPercent(), popup->getSliderMargin());
}

// Makes one test per listed screen size, with screenSizeName supplying the ending of its name.
INSTANTIATE_TEST_SUITE_P(Screens, SettingsPopupLayoutTest, ::testing::ValuesIn(test_support::screenSizes()),
                         test_support::screenSizeName);

}  // namespace
