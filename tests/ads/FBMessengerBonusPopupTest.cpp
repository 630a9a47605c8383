/*
 * Plays the bonus popup from its appearance to its closing and checks what the player's touch
 * leaves behind: the opened link, the channel marked as processed and the flag given to the close
 * callback. A test first sets the connection state and the link with configure(), then open()
 * shows the popup and steps past its appearance, then a button is tapped. The callback writes into
 * the fixture, so a test can tell a popup that has not reported yet from one that reported true or
 * false. After a tap the tests step past the disappearance before they expect the popup to be gone
 * from the scene.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RatePromptTestSupport.h"
#include "ads/FBMessengerBonusPopup.h"
#include "commonui/CommonModule.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "services/routes/RouteManager.h"

namespace {

using adstest::PopupSteps;

constexpr const char* kMessengerLink = "https://m.example.invalid/slotgame";

class FBMessengerBonusPopupTest : public PopupSteps {
protected:
    // The frame size has to be in the harness options before the base class is built, so a
    // narrower screen is chosen through this constructor and not in the test body.
    explicit FBMessengerBonusPopupTest(engine::Size frame = {2048, 1152}) : PopupSteps(framed(frame)) {}

    // Static because it runs while the base constructor's argument is evaluated, when no fixture
    // object may be used yet.
    static engine::testing::HarnessOptions framed(engine::Size frame) {
        engine::testing::HarnessOptions options = adstest::onResourcesWithStoreFile();
        options.frameSize = frame;
        return options;
    }
    // Sets the connection state and loads a settings table of one record that holds the link. It
    // returns void because the fatal assertions of GoogleTest need that.
    void configure(bool online, const std::string& link) {
        platform::DeviceSettings device;
        device.connectedToInternet = online;
        platform::Device::setSettings(device);
        const std::string path = harness.writablePath() + "CommonSettings.plist";
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMap(
            adstest::tableOf({engine::Value(engine::ValueMap{{"FBMessengerPath", engine::Value(link)}})}), path));
        ASSERT_TRUE(CommonModule::getCommonSettings().loadParseLocalConfiguration(path));
    }
    // Returns null when the popup cannot be created, so callers assert on the result. The callback
    // captures the fixture and must be set before show() so that no report is missed.
    FBMessengerBonusPopup* open() {
        FBMessengerBonusPopup* popup = FBMessengerBonusPopup::create();
        if (popup != nullptr) {
            popup->m_closeCallback = [this](bool pressed) { reported = pressed; };
            scene->addChild(popup);
            popup->show();
            harness.step(adstest::kAppearSteps + 1);
        }
        return popup;
    }
    engine::ui::Button* button(FBMessengerBonusPopup* popup, const std::string& name) {
        // Null when the name is not found or the node is not a button.
        return dynamic_cast<engine::ui::Button*>(harness.find("**/centerContainer/popup/" + name, popup));
    }
    static bool channelProcessed() {
        return RouteManager::getInstance()->getWasChannelProcessed(Route::Channel::MESSENGER);
    }
    // Compares addresses among the scene's children and does not touch the popup itself. Callers
    // hold a RefPtr, so the address cannot be reused by another node after the popup leaves the
    // scene.
    bool isShown(FBMessengerBonusPopup* popup) const {
        for (engine::Node* child : scene->getChildren()) {
            if (child == popup) {
                return true;
            }
        }
        return false;
    }

    // Three states: empty while the callback has not run, true after the connect button, false
    // after the close button.
    std::optional<bool> reported;
};

TEST_F(FBMessengerBonusPopupTest, ConnectingOnlineOpensTheLinkAndClosesTheChannel) {
    configure(true, kMessengerLink);
    engine::RefPtr<FBMessengerBonusPopup> popup(open());
    ASSERT_NE(popup, nullptr);
    auto* text = dynamic_cast<engine::ui::BitmapText*>(harness.find("**/popup/txtDiscription", popup.get()));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), LocalizationHandler::getLocalizedValue("FB/MESSENGER/BONUS/POPUP/MESSAGE", 0));

    ASSERT_TRUE(harness.tap(button(popup.get(), "btnMessage")));
    EXPECT_TRUE(channelProcessed());
    ASSERT_EQ(openedUrls().size(), 1u);
    EXPECT_EQ(openedUrls().back(), kMessengerLink);
    // The link is opened at the tap itself; leaving the scene takes the steps of the
    // disappearance.
    harness.step(adstest::kDisappearSteps + 2);
    EXPECT_FALSE(isShown(popup.get()));
    EXPECT_EQ(reported, std::optional<bool>(true));
    // Kept in the store: the bonus task of a later launch finds the channel processed.
    relaunch();
    EXPECT_TRUE(channelProcessed());
}

TEST_F(FBMessengerBonusPopupTest, WithoutAConnectionOrAUsableLinkThePlayerSeesTheConnectionError) {
    const struct {
        const char* name;
        bool online;
        const char* link;
    } cases[] = {
        {"offline", false, kMessengerLink},
        {"no link", true, ""},
        {"a file address", true, "file:///data/local/tmp/page.html"},
        {"a script address", true, "javascript:alert(1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The four cases share one fixture, so a true left by the previous case would fail the
        // check that nothing is reported while the error is up.
        reported.reset();
        configure(c.online, c.link);
        engine::RefPtr<FBMessengerBonusPopup> popup(open());
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(harness.tap(button(popup.get(), "btnMessage")));
        NormalPopup* error = topPopup();
        ASSERT_NE(error, nullptr);
        auto* description = dynamic_cast<engine::ui::BitmapText*>(harness.find("**/txtDescription", error));
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->getString(), LocalizationHandler::getLocalizedValue("Internet_error_description", 0));
        // The bonus popup stays under the error and reports nothing until btnOK is pressed.
        EXPECT_TRUE(isShown(popup.get()));
        EXPECT_FALSE(reported.has_value());

        ASSERT_TRUE(press("btnOK"));
        harness.step(adstest::kDisappearSteps + 2);
        EXPECT_FALSE(isShown(popup.get()));
        // The flag says that the connect button was pressed, not that the link opened: it is true
        // here while the channel stays unprocessed and no address was opened.
        EXPECT_EQ(reported, std::optional<bool>(true));
        EXPECT_FALSE(channelProcessed());
        EXPECT_TRUE(openedUrls().empty());
    }
}

TEST_F(FBMessengerBonusPopupTest, TheCloseButtonReportsThatNothingWasPressed) {
    configure(true, kMessengerLink);
    engine::RefPtr<FBMessengerBonusPopup> popup(open());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(harness.tap(button(popup.get(), "btnClose")));
    harness.step(adstest::kDisappearSteps + 2);
    EXPECT_EQ(reported, std::optional<bool>(false));
    EXPECT_FALSE(channelProcessed());
}

TEST_F(FBMessengerBonusPopupTest, ACancelledTouchOnlyScalesTheButton) {
    configure(true, kMessengerLink);
    engine::RefPtr<FBMessengerBonusPopup> popup(open());
    ASSERT_NE(popup, nullptr);
    engine::ui::Button* connect = button(popup.get(), "btnMessage");
    // Read before the touch, because the pressed scale is expected as a multiple of the resting
    // one and a cancel has to restore this value.
    const float scale = connect->getScale();
    const engine::Vec2 centre = connect->toWorldSpace(
        engine::Vec2(connect->getContentSize().width / 2, connect->getContentSize().height / 2));
    harness.touchDown(1, centre);
    EXPECT_FLOAT_EQ(connect->getScale(), scale * FBMessengerBonusPopup::kPressedScale);
    harness.touchCancel(1, centre);
    EXPECT_FLOAT_EQ(connect->getScale(), scale);
    // Leaves time for a late reaction to show up before checking that nothing happened.
    harness.step(60);
    EXPECT_TRUE(isShown(popup.get()));
    EXPECT_FALSE(reported.has_value());
    EXPECT_TRUE(openedUrls().empty());
    EXPECT_FALSE(channelProcessed());
}

class FBMessengerBonusPopupOnANarrowScreenTest : public FBMessengerBonusPopupTest {
protected:
    // A 4:3 frame, against the 16:9 of the default 2048 by 1152.
    FBMessengerBonusPopupOnANarrowScreenTest() : FBMessengerBonusPopupTest({1024, 768}) {}
};

TEST_F(FBMessengerBonusPopupOnANarrowScreenTest, TheButtonsStillWork) {
    configure(true, kMessengerLink);
    engine::RefPtr<FBMessengerBonusPopup> popup(open());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(harness.tap(button(popup.get(), "btnMessage")));
    harness.step(adstest::kDisappearSteps + 2);
    EXPECT_EQ(reported, std::optional<bool>(true));
    EXPECT_EQ(openedUrls().size(), 1u);
}

}  // namespace
