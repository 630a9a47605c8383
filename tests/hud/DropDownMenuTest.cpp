/*
 * Takes the drop-down menu of the game scene's top bar through opening and closing and checks who
 * gets the taps and keys, when its entries work and what they send out. Input comes through the
 * harness or straight through the menu's methods; the fixture's listeners record the events that
 * follow, while javaPart holds the messages to the platform side. bringTo sets the state, and
 * frame steps decide whether an animation still runs. Store readiness lives in a singleton, so it
 * has to be dropped along with the top bar for a fresh start.
 */
#include <string>
#include <utility>
#include <vector>

#include "HudTestSupport.h"
#include "../support/ScreenSizes.h"
#include "ads/XPlatformShareHandler.h"
#include "core/SingletonRegistry.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "hud/topbar/DropDownMenu.h"
#include "services/config/ConfigurationStorageHandler.h"

namespace hudtest {
namespace {

using engine::ui::Button;

// The game scene's top bar with its menu; a button behind everything and a keyboard listener
// below the menu's count what passes the menu; the custom events that concern the menu are
// recorded by name.
class DropDownMenuTest : public HudTest {
protected:
    // Takes the options as a parameter so that the derived fixture can build the same menu on
    // other screen shapes.
    explicit DropDownMenuTest(engine::testing::HarnessOptions options = commonuitest::resourcesOptions())
        : HudTest(std::move(options)) {
        topBar = addTopBar();
        menu = topBar->getDropDownMenu();
        btnMenu = find<Button>("btnMenu");

        behind = Button::create();
        behind->setScale9Enabled(true);
        behind->setContentSize(engine::Size(200, 200));
        behind->setPosition(engine::Vec2(1000, 400));
        behind->addClickEventListener([this](engine::Ref*) { ++tapsBehind; });
        // Sits at z order -1, beneath the top bar, so it gets a tap only if the menu lets it
        // through.
        scene->addChild(behind, -1);

        auto* keys = engine::KeyboardListener::create();
        keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { backsBelow += key == engine::KeyCode::Back; };
        dispatcher()->addEventListenerWithFixedPriority(keys, 5);
        listeners.push_back(keys);
        for (const char* name : {"POPUP_SHOWN_EVENT", "POPUP_HIDDEN_EVENT", "OPEN_PURCHASE_SHOP", "OPEN_LEADERBOARD_POPUP",
                                 "OPEN_SETTINGS_POPUP", "MANAGED_BACKGROUND_TASK_STARTED",
                                 DropDownMenu::kSoundSettingChangedEvent}) {
            listeners.push_back(dispatcher()->addCustomEventListener(name, [this, name](engine::CustomEvent* event) {
                // The three vectors grow together, so the same index describes the same event as
                // long as a test does not clear just some of them. The mail count tells whether a
                // message had already left when the event came.
                events.push_back(name);
                userData.push_back(event->getUserData());
                mailsAtEvent.push_back(javaPart->messagesNamed("sendFeedbackByMail").size());
            }));
        }
    }
    ~DropDownMenuTest() override {
        // The callbacks capture the fixture, so a listener left registered would later write into
        // a destroyed object.
        for (engine::EventListener* listener : listeners) {
            dispatcher()->removeEventListener(listener);
        }
        SingletonRegistry::destroyAll();
    }
    engine::EventDispatcher* dispatcher() const { return scene->getEventDispatcher(); }

    // A new top bar in a new top panel, with the store not ready and nothing counted yet.
    void freshTopBar() {
        topPanel->removeFromParent();
        // The handler remembers that the store is ready; without a new one, the next menu could
        // enable Buy Credits as soon as it opens.
        PurchaseShopHandler::destroyInstance();
        topBar = addTopBar();
        menu = topBar->getDropDownMenu();
        btnMenu = harness.findAs<Button>("**/btnMenu", topPanel);
        tapsBehind = 0;
        backsBelow = 0;
    }

    enum class State { Closed, Opening, Open, Closing };
    // Expects a closed menu, since menuButtonPressed would close an open one. Opening and Closing
    // return without a frame step, so their animation is still running; the 40 steps for Open go
    // past the 30 frames of the opening animation. Closing passes through Open first.
    void bringTo(State state) {
        if (state == State::Closed) return;
        menu->menuButtonPressed();
        if (state == State::Opening) return;
        harness.step(40);
        if (state == State::Open) return;
        menu->setVisibleState(false);
    }
    Button* entry(const std::string& name) const { return harness.findAs<Button>("**/" + name, topPanel); }
    std::vector<bool> entriesEnabled() const {
        std::vector<bool> enabled;
        // The order fixes the meaning of the expected lists: Buy Credits is the third, so {true,
        // true, false, true, true, true} means that it alone is disabled.
        for (const char* name : {"menuBtnShare", "menuBtnRateUs", "menuBtnBuyCredits", "menuBtnLeaderboard",
                                 "menuBtnSettings", "menuBtnSupport"}) {
            enabled.push_back(entry(name)->isEnabled());
        }
        return enabled;
    }

    TopBar* topBar = nullptr;
    DropDownMenu* menu = nullptr;
    Button* btnMenu = nullptr;
    Button* behind = nullptr;
    int tapsBehind = 0;
    int backsBelow = 0;
    std::vector<engine::EventListener*> listeners;
    std::vector<std::string> events;
    std::vector<void*> userData;
    std::vector<size_t> mailsAtEvent;
};

// The same menu on each screen shape, hanging from a top panel scaled to the visible width.
class DropDownMenuOnScreensTest : public DropDownMenuTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // GetParam can be used this early because GoogleTest sets the parameter before it constructs
    // the fixture.
    DropDownMenuOnScreensTest()
        : DropDownMenuTest(test_support::onScreen(commonuitest::resourcesOptions(), GetParam())) {}
};

INSTANTIATE_TEST_SUITE_P(Screens, DropDownMenuOnScreensTest, ::testing::ValuesIn(test_support::screenSizes()),
                         test_support::screenSizeName);

// Crosses four states with four inputs. While an animation runs, the menu button, Back and outside
// taps change nothing, yet are still kept from what lies below: "opening, outside tap" stays
// visible and animating with no tap behind. Only a closed menu lets Back and taps through.
TEST_F(DropDownMenuTest, EachInputInEachStateOfTheMenu) {
    enum class Input { MenuButton, BackKey, OutsideTap, StoreReady };
    struct Case {
        const char* what;
        State state;
        Input input;
        // isMenuVisible tells where the menu is heading, not what is on screen: it is true from
        // the first moment of opening and false from the first moment of closing, with isAnimating
        // true in both.
        bool visibleAfter, animatingAfter;
        int tapsBehind, backsBelow;
        bool buyCreditsEnabled;
    };
    const Case cases[] = {
        {"closed, menu button", State::Closed, Input::MenuButton, true, true, 0, 0, false},
        {"opening, menu button", State::Opening, Input::MenuButton, true, true, 0, 0, false},
        {"open, menu button", State::Open, Input::MenuButton, false, true, 0, 0, false},
        {"closing, menu button", State::Closing, Input::MenuButton, false, true, 0, 0, false},
        {"closed, back key", State::Closed, Input::BackKey, false, false, 0, 1, false},
        {"opening, back key", State::Opening, Input::BackKey, true, true, 0, 0, false},
        {"open, back key", State::Open, Input::BackKey, false, true, 0, 0, false},
        {"closing, back key", State::Closing, Input::BackKey, false, true, 0, 0, false},
        {"closed, outside tap", State::Closed, Input::OutsideTap, false, false, 1, 0, false},
        {"opening, outside tap", State::Opening, Input::OutsideTap, true, true, 0, 0, false},
        {"open, outside tap", State::Open, Input::OutsideTap, false, true, 0, 0, false},
        {"closing, outside tap", State::Closing, Input::OutsideTap, false, true, 0, 0, false},
        // The closed menu takes no taps: readiness waits for the next opening.
        {"closed, store ready", State::Closed, Input::StoreReady, false, false, 0, 0, false},
        {"opening, store ready", State::Opening, Input::StoreReady, true, true, 0, 0, true},
        {"open, store ready", State::Open, Input::StoreReady, true, false, 0, 0, true},
        {"closing, store ready", State::Closing, Input::StoreReady, false, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshTopBar();
        bringTo(c.state);
        switch (c.input) {
            case Input::MenuButton: harness.tap(btnMenu); break;
            case Input::BackKey: harness.pressBack(); break;
            case Input::OutsideTap: harness.tap(behind); break;
            case Input::StoreReady: PurchaseShopHandler::getInstance()->onProductsRequestSuccess(); break;
        }
        EXPECT_EQ(menu->isMenuVisible(), c.visibleAfter);
        EXPECT_EQ(menu->isAnimating(), c.animatingAfter);
        EXPECT_EQ(tapsBehind, c.tapsBehind);
        EXPECT_EQ(backsBelow, c.backsBelow);
        EXPECT_EQ(entry("menuBtnBuyCredits")->isEnabled(), c.buyCreditsEnabled);
    }
}

TEST_F(DropDownMenuTest, AMenuThatHeardTheStoreWhileClosedEnablesBuyCreditsWhenItOpens) {
    PurchaseShopHandler::getInstance()->onProductsRequestSuccess();
    EXPECT_FALSE(entry("menuBtnBuyCredits")->isEnabled());
    // The store is not announced a second time here, so opening alone has to bring the earlier
    // readiness to the entry.
    menu->menuButtonPressed();
    EXPECT_TRUE(entry("menuBtnBuyCredits")->isEnabled());
}

TEST_P(DropDownMenuOnScreensTest, EntriesTakeTapsFromTheStartOfOpeningToTheStartOfClosing) {
    const std::vector<bool> none(6, false);
    const std::vector<bool> allButBuyCredits{true, true, false, true, true, true};
    EXPECT_EQ(entriesEnabled(), none);
    // Entries are enabled before a single frame has passed, so a tap during the animation already
    // counts.
    menu->menuButtonPressed();
    EXPECT_EQ(entriesEnabled(), allButBuyCredits);
    // 29 frames leave the animation one short of its end, and the next one finishes it.
    harness.step(29);
    EXPECT_TRUE(menu->isAnimating());
    harness.step(1);  // "DropDownMenu_appear" spans frames 0 to 30
    EXPECT_FALSE(menu->isAnimating());
    EXPECT_TRUE(menu->isMenuVisible());
    EXPECT_EQ(entriesEnabled(), allButBuyCredits);
    // The entries stop taking taps right away, while the list node is only expected to be hidden
    // once the 30 closing frames are over.
    menu->setVisibleState(false);
    EXPECT_EQ(entriesEnabled(), none);
    harness.step(30);
    EXPECT_FALSE(menu->isAnimating());
    EXPECT_FALSE(find<engine::Node>("menuListView")->isVisible());

    // With the store verified before, opening enables every entry.
    PurchaseShopHandler::getInstance()->onProductsRequestSuccess();
    menu->menuButtonPressed();
    EXPECT_EQ(entriesEnabled(), std::vector<bool>(6, true));
    // Plainly: no grey tint on the entries.
    EXPECT_EQ(entry("menuBtnShare")->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(DropDownMenuTest, OpeningAnnouncesTheMenuAsAShownPopupAndPostsTheMenuDisplay) {
    javaPart->clear();
    harness.tap(btnMenu);
    // Checked before any frame step: the popup is announced when opening starts, not when it ends.
    ASSERT_EQ(events, (std::vector<std::string>{"POPUP_SHOWN_EVENT"}));
    EXPECT_EQ(userData[0], menu);
    EXPECT_EQ(customEvents(), (std::vector<std::string>{"DisplayInLevelMenu=1"}));
    EXPECT_EQ(uiEvents(), (std::vector<std::string>{"btnMenu/level_scene/button/click"}));
    EXPECT_EQ(countSound("btn-click"), 1u);
    // The menu must be fully open first, since an outside tap during the animation is swallowed
    // without closing it.
    harness.step(40);
    harness.tap(behind);
    EXPECT_EQ(events, (std::vector<std::string>{"POPUP_SHOWN_EVENT", "POPUP_HIDDEN_EVENT"}));
    EXPECT_EQ(userData[1], menu);
    EXPECT_EQ(customEvents().size(), 1u);
}

TEST_F(DropDownMenuTest, EntriesAskTheShellAndNeverCloseTheMenu) {
    // Without this, Buy Credits would be disabled and its tap would ask for no shop.
    PurchaseShopHandler::getInstance()->onProductsRequestSuccess();
    bringTo(State::Open);
    events.clear();
    userData.clear();
    javaPart->clear();
    for (const char* name : {"menuBtnBuyCredits", "menuBtnLeaderboard", "menuBtnSettings"}) {
        EXPECT_TRUE(harness.tap(entry(name))) << name;
    }
    EXPECT_EQ(events, (std::vector<std::string>{"OPEN_PURCHASE_SHOP", "OPEN_LEADERBOARD_POPUP", "OPEN_SETTINGS_POPUP"}));
    for (void* data : userData) {
        EXPECT_EQ(data, nullptr);
    }
    EXPECT_EQ(uiEvents(), (std::vector<std::string>{"menuBtnBuyCredits/drop_down_menu/button/click",
                                                     "menuBtnLeaderboard/drop_down_menu/button/click",
                                                     "menuBtnSettings/drop_down_menu/button/click"}));
    EXPECT_EQ(countSound("btn-click"), 3u);
    EXPECT_TRUE(menu->isMenuVisible());
    EXPECT_FALSE(menu->isAnimating());
    harness.tap(behind);  // the next outside tap closes it
    EXPECT_FALSE(menu->isMenuVisible());
    EXPECT_EQ(tapsBehind, 0);
}

TEST_F(DropDownMenuTest, SupportSendsTheConfiguredAddressAsAMapEntryAfterAnnouncingTheTrip) {
    ConfigurationStorageHandler::getInstance()->loadConfigurationFile(std::string(SLOT_TEST_FIXTURES_DIR) +
                                                                      "SupportConfiguration.plist");
    bringTo(State::Open);
    events.clear();
    javaPart->clear();
    harness.tap(entry("menuBtnSupport"));
    ASSERT_EQ(events, (std::vector<std::string>{"MANAGED_BACKGROUND_TASK_STARTED"}));
    // back() is needed because this vector was not cleared and still begins with the entry for the
    // opening.
    EXPECT_EQ(mailsAtEvent.back(), 0u);  // the trip is announced before the message leaves
    const auto mails = javaPart->messagesNamed("sendFeedbackByMail");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].receiver, "ndk-receiver-common-module");
    const engine::ValueMap& params = mails[0].params.asValueMap();
    // The address holds a quote, a percent sign and a backslash followed by n, characters that
    // string formatting or escaping could alter. Equality shows that it arrives unchanged as a map
    // value.
    EXPECT_EQ(params.at("email").asString(), "help\"%s\\n@example.invalid");
    EXPECT_EQ(uiEvents(), (std::vector<std::string>{"menuBtnSupport/drop_down_menu/button/click"}));
    EXPECT_TRUE(menu->isMenuVisible());
}

TEST_F(DropDownMenuTest, ShareAsksForTheShareSheetOnThePopupLayerAndRateOpensTheStorePage) {
    bringTo(State::Open);
    XPlatformShareHandler::getInstance()->setupLocalization();  // the share texts, as start-up loads them
    javaPart->clear();
    harness.tap(entry("menuBtnShare"));
    const auto shares = javaPart->messagesNamed("showShareScreen");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].receiver, XPlatformShareHandler::kJavaReceiver);
    EXPECT_FALSE(shares[0].params.asValueMap().at("trackLimits").asBool());
    EXPECT_EQ(XPlatformShareHandler::getInstance()->getPendingParent(), popupLayer);
    EXPECT_TRUE(XPlatformShareHandler::getInstance()->getPendingCallback());

    harness.tap(entry("menuBtnRateUs"));
    // A tap on the entry is enough to store the flag; the test feeds in no answer from the store
    // page.
    EXPECT_TRUE(engine::KeyValueStore::getInstance()->getBool("bIsRateDone"));
    EXPECT_EQ(uiEvents(), (std::vector<std::string>{"menuBtnShare/drop_down_menu/button/click",
                                                     "menuBtnRateUs/drop_down_menu/button/click"}));
    EXPECT_TRUE(menu->isMenuVisible());
}

TEST_F(DropDownMenuTest, TheSoundSwitchSetsBothVolumesBeforeItsClick) {
    auto* checkBox = find<engine::ui::CheckBox>("soundCheckBox");
    EXPECT_TRUE(checkBox->isSelected());
    bringTo(State::Open);
    events.clear();
    auto* image = find<engine::ui::ImageView>("menuImgSound");

    // The tap goes to the image, not the check box, so this also covers the image turning the box.
    harness.tap(image);
    EXPECT_FALSE(checkBox->isSelected());
    EXPECT_FLOAT_EQ(SoundsHandler::getSoundVolume(), 0);
    EXPECT_FLOAT_EQ(SoundsHandler::getMusicVolume(), 0);
    // Volumes are stored as text; parsing them compares the number and leaves its written form
    // open.
    EXPECT_FLOAT_EQ(std::stof(engine::KeyValueStore::getInstance()->getString(SoundsHandler::kSoundVolumeKey)), 0);
    EXPECT_FLOAT_EQ(std::stof(engine::KeyValueStore::getInstance()->getString(SoundsHandler::kMusicVolumeKey)), 0);
    EXPECT_EQ(countSound("btn-click"), 0u);  // silenced first, so its own click is not heard

    harness.tap(image);
    EXPECT_TRUE(checkBox->isSelected());
    EXPECT_FLOAT_EQ(SoundsHandler::getMusicVolume(), 1);
    // Two taps but one click: the volumes are back at 1 before the second click is played.
    EXPECT_EQ(countSound("btn-click"), 1u);
    EXPECT_TRUE(events.empty());  // the menu's own switch sends no settings event
    EXPECT_TRUE(uiEvents().empty());
}

TEST_F(DropDownMenuTest, TheSettingsSwitchTurnsTheCheckBoxWithoutTouchingTheVolumes) {
    auto* checkBox = find<engine::ui::CheckBox>("soundCheckBox");
    bool soundOn = false;
    // The event carries a pointer to a local bool, so a listener has to read it during the
    // dispatch; the check on the next line relies on that too.
    dispatcher()->dispatchCustomEvent(DropDownMenu::kSoundSettingChangedEvent, &soundOn);
    EXPECT_FALSE(checkBox->isSelected());
    // Still 1 although the event said off: the menu turns its box but does not set the volumes
    // from this event.
    EXPECT_FLOAT_EQ(SoundsHandler::getSoundVolume(), 1);
    soundOn = true;
    dispatcher()->dispatchCustomEvent(DropDownMenu::kSoundSettingChangedEvent, &soundOn);
    EXPECT_TRUE(checkBox->isSelected());
}

TEST_F(DropDownMenuTest, AnEntryTouchFromSomethingThatIsNoNodeBreaksTheContract) {
    // The handlers accept a listener as an argument although it is not a node, which is the one
    // property this test needs.
    engine::EventListener* notANode = listeners.front();
    expectViolation([&] { menu->handleUIEvent(notANode); }, "event not sent from a Node object");
    expectViolation([&] { topBar->handleUIEvent(notANode); }, "event not sent from a Node object");
}

}  // namespace
}  // namespace hudtest
