/*
 * Checks the message popups with one or two buttons: how they close, what they report and which
 * scene and texts each factory function gives them. A popup accepts a press only after its appear
 * animation, remembers the button, plays the disappear animation and then calls its callback
 * before it leaves the scene. The closing tests step up to one step before these moments and then
 * over them, so they rely on the two step constants. The other tests read the texts straight after
 * creation, without stepping.
 */
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"

using commonuitest::PopupTest;
using Result = NormalPopup::PressedButtonType;

namespace {

// The message scenes' appear and disappear animations take 17 and 13 steps.
constexpr int kAppearSteps = 17;
constexpr int kDisappearSteps = 13;

// The lookups begin at the "popupContent" node, so the same names work for the scenes with one and
// with two buttons.
class NormalPopupTest : public PopupTest {
protected:
    engine::Node* content(NormalPopup* popup) { return harness.find("**/popupContent", popup); }
    // Gives null both when the node is not found and when it is no button.
    engine::ui::Button* button(NormalPopup* popup, const std::string& name) {
        return dynamic_cast<engine::ui::Button*>(harness.find(name, content(popup)));
    }
    // Returns a marker with the node's name in place of an empty string, so a failed comparison
    // says which node was not there or was no text.
    std::string text(NormalPopup* popup, const std::string& name) {
        auto* label = dynamic_cast<engine::ui::BitmapText*>(harness.find(name, content(popup)));
        return label != nullptr ? label->getString() : "<missing " + name + ">";
    }
    // A button's text is a child named "label", so it is looked up below the button; a failed
    // lookup gives a marker as in text().
    std::string label(NormalPopup* popup, const std::string& buttonName) {
        auto* label = dynamic_cast<engine::ui::BitmapText*>(harness.find(buttonName + "/label", content(popup)));
        return label != nullptr ? label->getString() : "<missing " + buttonName + " label>";
    }
    // The count of 0 means that no placeholder is filled, so the text is compared as it stands in
    // the language file.
    static std::string localized(const std::string& key) { return LocalizationHandler::getLocalizedValue(key, 0); }

    // Serves the closing tests as a plain popup with two buttons; its title and texts do not
    // matter to them.
    NormalPopup* openDouble() {
        return NormalPopup::createDoubleButtonPopup(scene, "rate_title", "rate_desc", "Yes_button", "No_button",
                                                    PopupFactory::kDoubleScene);
    }
};

// Runs six ways to close. The confirming buttons give Positive, "btnNo" gives Negative, and the
// close button and the back key give None.
TEST_F(NormalPopupTest, EachWayOfClosingReportsItsResultAfterTheDisappearAnimationAndBeforeRemoval) {
    const struct {
        const char* how;
        bool single;
        const char* button;  // null: the back key
        Result result;
    } cases[] = {
        {"btnYes", false, "btnYes", Result::Positive}, {"btnNo", false, "btnNo", Result::Negative},
        {"btnOK", true, "btnOK", Result::Positive},    {"close button", false, "btnClose", Result::None},
        {"back key", false, nullptr, Result::None},    {"back key, single", true, nullptr, Result::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The reference keeps the popup alive after it has left the scene, so its parent can still
        // be read at the end.
        engine::RefPtr<NormalPopup> popup =
            c.single ? PopupFactory::createVersionUpdatePopup(scene) : openDouble();
        ASSERT_TRUE(popup);
        std::vector<Result> results;
        // Set inside the callback, as only there can it be seen that the popup is still on the
        // scene when it reports.
        bool attachedAtResult = false;
        // Captures the local RefPtr by reference. A copy stored in the popup's own callback would
        // make the popup hold itself and never be freed.
        popup->m_pressedButtonCallback = [&](Result result) {
            results.push_back(result);
            attachedAtResult = popup->getParent() != nullptr;
        };
        harness.step(kAppearSteps);
        if (c.button != nullptr) {
            harness.tap(button(popup.get(), c.button));
        } else {
            harness.pressBack();
        }
        // The back key has to give the click sound too, not only the buttons.
        EXPECT_EQ(countSound("btn-click"), 1u);
        // After 12 of the 13 steps the result is still held back; the next step brings the
        // callback and the removal together.
        harness.step(kDisappearSteps - 1);
        EXPECT_TRUE(results.empty());
        harness.step();
        EXPECT_EQ(results, std::vector<Result>{c.result});
        EXPECT_TRUE(attachedAtResult);
        EXPECT_EQ(popup->getParent(), nullptr);
        // Clears the click of this case, since the next one again expects a count of exactly one.
        harness.audio().clear();
    }
}

// The first press decides the result. Later ones must neither change it nor sound nor call back a
// second time.
TEST_F(NormalPopupTest, ASecondPressDuringTheDisappearAnimationIsSwallowed) {
    engine::RefPtr<NormalPopup> popup = openDouble();
    std::vector<Result> results;
    popup->m_pressedButtonCallback = [&results](Result result) { results.push_back(result); };
    harness.step(kAppearSteps);
    EXPECT_TRUE(harness.tap(button(popup.get(), "btnYes")));
    // Three steps into the disappear the buttons are still on the screen, so the taps below go to
    // a popup that is already closing.
    harness.step(3);
    harness.tap(button(popup.get(), "btnNo"));
    harness.tap(button(popup.get(), "btnClose"));
    // 3 + 13 = 16 steps are more than the 13 needed, so the popup has surely closed when the
    // results are compared.
    harness.step(kDisappearSteps);
    EXPECT_EQ(results, std::vector<Result>{Result::Positive});
    EXPECT_EQ(countSound("btn-click"), 1u);
}

TEST_F(NormalPopupTest, PressesDuringTheAppearAnimationDoNothing) {
    engine::RefPtr<NormalPopup> popup = openDouble();
    std::vector<Result> results;
    popup->m_pressedButtonCallback = [&results](Result result) { results.push_back(result); };
    // After 16 of 17 steps the appear is one step from its end, the last moment at which a press
    // has to be ignored.
    harness.step(kAppearSteps - 1);
    harness.tap(button(popup.get(), "btnYes"));
    // 30 steps would cover the last step of the appear and a whole disappear, 1 + 13 = 14, so a
    // press that was only delayed would show up here as well.
    harness.step(30);
    EXPECT_TRUE(results.empty());
    EXPECT_NE(popup->getParent(), nullptr);
    EXPECT_EQ(popup->getPressedButton(), Result::None);
}

// The callback is optional: with none set the popup must still close and be removed.
TEST_F(NormalPopupTest, APopupWithoutACallbackClosesSilently) {
    engine::RefPtr<NormalPopup> popup = openDouble();
    harness.step(kAppearSteps);
    harness.tap(button(popup.get(), "btnNo"));
    harness.step(kDisappearSteps);
    EXPECT_EQ(popup->getParent(), nullptr);
    // The result can also be read from the popup itself after it has closed, as long as a
    // reference keeps it alive.
    EXPECT_EQ(popup->getPressedButton(), Result::Negative);
}

// One row for each popup, compared with the root name of its scene and its localized texts. A new
// factory function needs a row here and a higher count at the end.
TEST_F(NormalPopupTest, FactoryPopupsShowTheirScenesAndTexts) {
    struct Row {
        const char* creator;
        // A std::function, because some rows give a factory function directly while others need a
        // lambda to supply a second argument.
        std::function<NormalPopup*(engine::Node*)> create;
        const char* scene;  // the scene's root name
        const char* title;
        const char* description;
        // Together with the next field this chooses the lookup: a null negative text means a
        // single "btnOK", otherwise "btnYes" and "btnNo" are read.
        const char* positive;  // "btnOK", or "btnYes" with two buttons
        const char* negative;  // "btnNo"; null for one button
    };
    using F = PopupFactory;
    const std::vector<Row> rows = {
        {"low coins", [](engine::Node* p) { return F::createLowCurrencyPopup(p, true); }, "NormalPopupSingle",
         "IN_APP/LOW_COINS/TITLE", "IN_APP/LOW_COINS/DESC", "IN_APP/OK", nullptr},
        {"low gems", [](engine::Node* p) { return F::createLowCurrencyPopup(p, false); }, "NormalPopupSingle",
         "IN_APP/LOW_GEMS/TITLE", "IN_APP/LOW_GEMS/DESC", "IN_APP/OK", nullptr},
        {"low coins offer", F::createLowCoinsPopup, "NormalPopupDouble", "LOW_COINS_POPUP_TITLE",
         "LOW_COINS_POPUP_DESCRIPTION", "LOW_COINS_POPUP_YES", "LOW_COINS_POPUP_NO"},
        {"notifications", F::createNotificationsInfoPopup, "NormalPopupDouble", "NOTIFICATIONS_INFO_POPUP_TITLE",
         "NOTIFICATIONS_INFO_POPUP_DESCRIPTION", "NOTIFICATIONS_INFO_POPUP_YES", "NOTIFICATIONS_INFO_POPUP_NO"},
        {"version update", F::createVersionUpdatePopup, "NormalPopupSingle", "update_title", "update_desc",
         "Ok_button", nullptr},
        {"offer activated", F::createOfferActivatedPopup, "NormalPopupSingle", "SPECIAL_OFFER/Title",
         "SPECIAL_OFFER/Body", "Ok_button", nullptr},
        {"2x win", F::create2XWinTryAgainPopup, "NormalPopupDouble", "2XWIN/YOU_LOST", "2XWIN/TRY_AGAIN_REQUEST",
         "2XWIN/TRY_AGAIN", "2XWIN/NO_THANKS"},
        {"offer missing", F::createSpecialOfferMissingPopup, "NormalPopupDouble", "SPECIAL_OFFER/MISSOUT/TITLE",
         "SPECIAL_OFFER/MISSOUT/DESC", "Yes_button", "No_button"},
        {"shop failed", F::createShopFailedPopup, "NormalPopupSingle", "Purchase_Alert", "Description_reconnect",
         "Ok_button", nullptr},
        {"share", F::createSharePopup, "NormalPopupDouble", "special_offer_share_msg_title",
         "special_offer_share_msg_desc", "special_offer_share_btn_share", "special_offer_share_btn_close"},
        {"share complete", F::createShareCompletePopup, "NormalPopupSingle", "special_offer_success_msg_title",
         "special_offer_success_msg_desc", "special_offer_success_btn_close", nullptr},
        {"rate", F::createRatePopup, "NormalPopupDouble", "rate_title", "rate_desc", "Yes_button", "No_button"},
        {"rate yes", F::createRatePositivePopup, "NormalPopupSingle", "rate_yespopup_title", "rate_yespopup_desc",
         "rate_yespopup_feedback_text", nullptr},
        {"rate no", F::createRateNegativePopup, "NormalPopupSingle", "rate_nopopup_title", "rate_nopopup_desc",
         "rate_feedback_text", nullptr},
        {"purchase failed", F::createIapPurchaseFailPopup, "NormalPopupSingle", "Purchase_Alert",
         "Description_reconnect", "Ok_button", nullptr},
        {"purchase retry", F::createIapPurchaseFailRetryPopup, "NormalPopupSingle", "Purchase_Alert",
         "Description_retry", "Ok_button", nullptr},
        {"download failed", F::createDownloadFailedPopup, "NormalPopupSingle", "Download_fail_title",
         "Download_fail_desc", "Close_button", nullptr},
        {"download retry", F::createDownloadFailedRetryPopup, "NormalPopupSingle", "Download_fail_title",
         "Download_fail_desc_retry", "Ok_button", nullptr},
        {"leaderboard", [](engine::Node* p) { return F::createLeaderboardErrorPopup(p, "Description_retry"); },
         "NormalPopupSingle", "Leaderboard_error", "Description_retry", "Ok_button", nullptr},
        {"internet", [](engine::Node* p) { return F::createInternetConnectionErrorPopup(p, "Description_reconnect"); },
         "NormalPopupSingle", "Internet_error", "Description_reconnect", "Ok_button", nullptr},
        {"invalid link", F::createInvalidLinkPopup, "NormalPopupSingle", "Invalid_link", "Invalid_link_description",
         "Ok_button", nullptr},
        {"unsupported level", F::createUnsupportedLevelPopup, "NormalPopupSingle", "Unsupported_level_title",
         "Unsupported_level_description", "Close_button", nullptr},
        {"level not ready", F::createLevelNotReadyPopup, "NormalPopupSingle", "NotReady_level_title",
         "NotReady_level_description", "Close_button", nullptr},
        // Its confirming button stays in the offer.
        {"offer end", F::createOfferEndPopup, "NormalPopupDouble", "SPECIAL_OFFER/ON_EXIT_GAME/TITLE",
         "SPECIAL_OFFER/ON_EXIT_GAME/DESC", "SPECIAL_OFFER/ON_EXIT_GAME/NO", "SPECIAL_OFFER/ON_EXIT_GAME/OK"},
        {"login success", F::createLoginSuccessisNonIncentivisedPopup, "SuccessPopup",
         "FACEBOOK/LOGIN_SUCCESS/TITLE2", "FACEBOOK/LOGIN_SUCCESS/MESSAGE2", "FACEBOOK/LOGIN_SUCCESS/GOBACK", nullptr},
        {"wall offer", F::createWallOfferPopup, "NormalPopupBig", "WALL_OFFER_POPUP/TITLE",
         "WALL_OFFER_POPUP/DESCRIPTION", "Ok_button", nullptr},
        {"ads failed", F::createAdsFailedPopUp, "NormalPopupSingle", "ADS/FAIL/TITLE", "ADS/FAIL/DESC", "Ok_button",
         nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.creator);
        NormalPopup* popup = row.create(scene);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getParent(), scene);
        // The root's name tells which scene was loaded, so a popup with the right texts in the
        // wrong layout is still caught.
        EXPECT_EQ(popup->getPopupLayer()->getName(), row.scene);
        // Both sides go through the language file: the row holds the key, and the popup must show
        // the text found for it.
        EXPECT_EQ(text(popup, "txtTitle"), localized(row.title));
        EXPECT_EQ(text(popup, "txtDescription"), localized(row.description));
        if (row.negative == nullptr) {
            EXPECT_EQ(label(popup, "btnOK"), localized(row.positive));
        } else {
            EXPECT_EQ(label(popup, "btnYes"), localized(row.positive));
            EXPECT_EQ(label(popup, "btnNo"), localized(row.negative));
        }
        EXPECT_EQ(popup->getDefaultAppearAnimation(), "Appear");
        EXPECT_EQ(popup->getDefaultIdleAnimation(), "Idle");
        EXPECT_EQ(popup->getDefaultDisappearAnimation(), "Disappear");
        // The rows share one scene, so each popup is removed before the next is created.
        popup->removeFromParent();
    }
    EXPECT_EQ(rows.size(), 27u);  // 26 creators, the low-currency one twice
}

// Uses 300 wide letters, far more than a text field holds, and expects them to be scaled down.
TEST_F(NormalPopupTest, TextsAreFittedIntoTheirBounds) {
    const std::string longText(300, 'W');
    NormalPopup* popup = NormalPopup::create(
        scene, NormalPopup::PopupData(PopupFactory::kSingleScene, longText, longText, true, longText, ""));
    ASSERT_NE(popup, nullptr);
    for (const char* name : {"txtTitle", "txtDescription", "btnOK/label"}) {
        SCOPED_TRACE(name);
        engine::Node* node = harness.find(name, content(popup));
        ASSERT_NE(node, nullptr);
        // The bounds are the room given to the text, asked for separately because the node's own
        // size follows its content.
        const engine::Size bounds = CommonModuleUtils::getTextBounds(node);
        // The width on screen is the content's width times its scale: 1200 wide at a scale of 0.25
        // takes 300. The 0.01 allows for rounding of floats.
        EXPECT_LE(node->getContentSize().width * node->getScaleX(), bounds.width + 0.01f);
        // Shows that the text was really shrunk; without this a text that happened to be short
        // enough would pass as well.
        EXPECT_LT(node->getScaleX(), 1.0f);
    }
}

// Loads a scene that lacks a node the popup needs. Creation must stop with a message naming both
// the node and the scene, and must not leave a half-built popup on the scene.
TEST_F(NormalPopupTest, AMissingNodeIsNamedByTheContractCheckAndNothingIsLeftBehind) {
    // The popup base's own fixture scene has no "popupContent".
    commonuitest::LogCapture log;
    // violationOf() runs the creation and hands back the message of the failed check as text, so
    // the test can go on and look at the scene and the logs.
    const std::string violation = violationOf([this] {
        NormalPopup::create(scene, NormalPopup::PopupData("TestPopup.csb", "t", "d", true, "ok", ""));
    });
    EXPECT_EQ(violation, "Node 'popupContent' is not found in 'TestPopup'.");
    // The count of children shows that the popup was not attached when the check failed.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // First the lookup's own report: a crash-report line and the details in the device log.
    const std::vector<std::string> lines = crashLogLines();
    // Reading the last line of an empty list would be undefined, so the test ends here if nothing
    // was logged.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "UIChildCaster::getChildByName");
    EXPECT_EQ(log.countContaining("no child \"popupContent\""), 1u);
}

}  // namespace
