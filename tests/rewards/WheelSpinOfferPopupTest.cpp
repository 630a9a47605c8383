/*
 * Drives the re-spin and speed-up offer popups the way a player would and checks what they show
 * and how they report their end. A test turns a table row into an offer, shows its popup, taps or
 * presses back, lets the frames settle and then reads the status and way to pay that the recorder
 * put into the shared list of closes. Wallet, shop and video state decide which way to pay is
 * chosen, so they are set before the popup is made. The last part measures both popups on several
 * screen sizes, on a fixture of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RewardsTestSupport.h"
#include "WheelOfferTestSupport.h"
#include "engine/app/Director.h"
#include "support/ScreenSizes.h"
#include "commonui/NormalPopup.h"
#include "engine/editor/SceneLoader.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/NodePath.h"
#include "engine/ui/BitmapText.h"
#include "rewards/wheel/SpeedUpOfferPopup.h"
#include "rewards/wheel/WheelSpinAgainPopup.h"
#include "rewards/wheel/WheelSpinRespinOffer.h"
#include "rewards/wheel/WheelSpinSpeedUpOffer.h"

namespace {

using namespace wheeloffertest;

// Each way to pay has an entry here, so an offer that falls back from one way to another still
// finds parameters for the way it ends up with.
const char* kReSpinParams = R"({"VideoAd": {"SpinsInRow": 1}, "SecondaryCurrency": {"SpinsInRow": 1}, "IAP": {"SpinsInRow": 1}})";

// Shared by the re-spin tests and, through a derived fixture, by the speed-up tests. It adds the
// showing and tapping of a popup to what the offer fixture provides.
class WheelSpinOfferPopupTest : public WheelOfferTest {
protected:
    // The re-spin popup for the offer, shown and settled.
    WheelSpinAgainPopup* show(const WheelSpinOfferModel& model) {
        // The popup is handed the address of the caller's offer. The tests keep that offer in a
        // local variable until they are done with the popup, and a new test has to do the same.
        WheelSpinAgainPopup* popup = WheelSpinAgainPopup::create(&model, wallet, recorder());
        // An ASSERT returns without a value and so cannot stand in a function that returns a
        // pointer. The failure is noted here and null goes back to the test, which stops itself
        // with its own ASSERT.
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr) return nullptr;
        popup->showDialog(scene);
        settle();
        return popup;
    }
    bool pay(WheelSpinAgainPopup* popup) { return tapIn(popup->getPopupLayer(), "**/btnPay"); }
    // A node that cannot be found counts as not shown, just like a hidden one. A false result
    // therefore does not prove that the scene has a node of that name.
    bool shows(const WheelSpinOfferPopup* popup, const std::string& name) const {
        const engine::Node* node = harness.find("**/" + name, popup->getPopupLayer());
        return node != nullptr && node->isVisible();
    }
    // An offer the table's parser would keep out: the popup checks it itself.
    static WheelSpinRespinOffer unchecked(Method method, const std::string& iap) {
        // Filled by hand without a table row, so values reach the popup that no parser has looked
        // at. The remaining fields keep their defaults.
        WheelSpinRespinOffer model;
        model.m_activationMethod = method;
        model.m_iap = iap;
        return model;
    }
};

// The rows spell out the order of choice. A purchase stays a purchase when the shop sells the
// item. Otherwise it is treated like a video offer: a video for a non-paying player who has one
// loaded, gems in the other cases. A gems offer stays with gems even when a video is loaded.
TEST_F(WheelSpinOfferPopupTest, TheWayToPayFollowsTheOfferThePlayerAndTheShop) {
    struct Case {
        const char* what;
        const char* method;
        const char* iap;
        bool paying;
        bool video;
        Method expected;
        const char* content;
    };
    // The row with the currency pack has no video loaded, so its fallback ends at gems. With a
    // video it would not tell an item that is refused from one that is accepted as clearly as the
    // gem content does.
    const Case cases[] = {
        {"video offer, paying player, video loaded", "VideoAd", "", true, true, Method::SECONDARY_CURRENCY,
         "nodeGemContent"},
        {"video offer, video loaded", "VideoAd", "", false, true, Method::VIDEO_AD, "nodeVideoContent"},
        {"video offer, no video", "VideoAd", "", false, false, Method::SECONDARY_CURRENCY, "nodeGemContent"},
        {"purchase the shop sells", "IAP", kOfferItem, false, true, Method::IAP, "nodeCurrencyContent"},
        {"purchase the shop lacks, video loaded", "IAP", "noSuchItem", false, true, Method::VIDEO_AD,
         "nodeVideoContent"},
        {"purchase the shop lacks, no video", "IAP", "noSuchItem", false, false, Method::SECONDARY_CURRENCY,
         "nodeGemContent"},
        {"purchase the shop lacks, paying player", "IAP", "noSuchItem", true, true, Method::SECONDARY_CURRENCY,
         "nodeGemContent"},
        {"purchase of a currency pack", "IAP", "gemsPackSmall", false, false, Method::SECONDARY_CURRENCY,
         "nodeGemContent"},
        {"gems offer, video loaded", "SecondaryCurrency", "", false, true, Method::SECONDARY_CURRENCY,
         "nodeGemContent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The wallet and the video state outlive a pass of the loop, so each row sets both,
        // including the false ones.
        offerWallet->paying = c.paying;
        videoReady(c.video);
        const auto model = offer(offerRow("Respin", c.method, kReSpinParams, 5, c.iap));
        WheelSpinAgainPopup* popup = show(*model);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getPreferredMethod(), c.expected);
        // All three contents are checked, the two that must be hidden as well as the one that must
        // show. A popup that showed two prices at once would fail here.
        for (const char* content : {"nodeGemContent", "nodeVideoContent", "nodeCurrencyContent"}) {
            EXPECT_EQ(shows(popup, content), std::string(content) == c.content) << content;
        }
        // Closing adds one entry to the closes and clears the way for the next row. The result of
        // the tap is not looked at, since a missed tap shows in the count after the loop.
        tapIn(popup->getPopupLayer(), "**/btnClose");
        settle();
    }
    // One close per row, nine in all: no row may leave its popup open or report twice.
    EXPECT_EQ(closes.size(), std::size(cases));
}

TEST_F(WheelSpinOfferPopupTest, AnOfferWithoutAWayToPayOrWithoutItsItemIsAConfigurationError) {
    // Neither offer gets as far as a popup: the missing way to pay and the missing item are each
    // stopped inside create(). That is why an empty callback is enough in both calls.
    const WheelSpinRespinOffer none = unchecked(Method::NONE, "");
    engine::testing::expectViolation([&] { WheelSpinAgainPopup::create(&none, wallet, {}); },
                    "ActivationMethod should be defined for Wheel Special offer");
    const WheelSpinRespinOffer noItem = unchecked(Method::IAP, "");
    engine::testing::expectViolation([&] { WheelSpinAgainPopup::create(&noItem, wallet, {}); }, "iapItemObjectID shouldn't be empty.");
}

// The boundary case: with 5 gems and a price of 5 the payment goes through. A check that asked for
// more gems than the price would send this player to the low-gems popup.
TEST_F(WheelSpinOfferPopupTest, ExactlyThePriceInGemsPaysAndLeavesNone) {
    offerWallet->setGems(5);
    const auto model = offer(offerRow("Respin", "SecondaryCurrency", kReSpinParams, 5));
    WheelSpinAgainPopup* popup = show(*model);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("**/txtGemAmount", popup->getPopupLayer())->getString(), "5");
    ASSERT_TRUE(pay(popup));
    settle();
    EXPECT_EQ(offerWallet->getCurrentGems(), 0);
    // The whole list is compared, so a second deduction would fail even if the balance were put
    // right afterwards.
    EXPECT_EQ(offerWallet->gemChanges, (std::vector<OfferWallet::GemChange>{{-5, false, false, true}}));
    EXPECT_EQ(closes, (std::vector<std::pair<CloseStatus, Method>>{{CloseStatus::PAID_WITH_GEMS,
                                                                    Method::SECONDARY_CURRENCY}}));
    EXPECT_TRUE(popupsOf<WheelSpinAgainPopup>().empty());
}

// The other side of the boundary: 4 gems against a price of 5. The offer popup hides, the low-gems
// popup takes its place, and leaving that one brings the same offer back with nothing paid or
// reported.
TEST_F(WheelSpinOfferPopupTest, OneGemShortLeadsToTheLowGemsPopupAndBackToTheOffer) {
    offerWallet->setGems(4);
    const auto model = offer(offerRow("Respin", "SecondaryCurrency", kReSpinParams, 5));
    WheelSpinAgainPopup* popup = show(*model);
    ASSERT_NE(popup, nullptr);
    // Counted once the first showing is over. A rise by exactly one later on stands for one more
    // showing, whatever was played before.
    const int appearSounds = played(WheelSpinOfferPopup::kAppearSound);
    ASSERT_TRUE(pay(popup));
    settle();
    ASSERT_EQ(popupsOf<NormalPopup>().size(), 1u) << "the low-gems popup";
    // The popup has to survive being hidden, because the test goes on to tap the close button
    // through the same pointer.
    EXPECT_EQ(popupsOf<WheelSpinAgainPopup>().size(), 1u) << "hidden, not gone";
    harness.pressBack();
    settle();
    EXPECT_TRUE(popupsOf<NormalPopup>().empty());
    EXPECT_EQ(played(WheelSpinOfferPopup::kAppearSound), appearSounds + 1) << "the offer shows again";
    EXPECT_TRUE(closes.empty());
    EXPECT_TRUE(offerWallet->gemChanges.empty());
    EXPECT_EQ(offerWallet->getCurrentGems(), 4);
    ASSERT_TRUE(tapIn(popup->getPopupLayer(), "**/btnClose"));
    settle();
    // A close without payment still names the way to pay that the offer had chosen. The detour
    // through the low-gems popup adds no entry of its own.
    EXPECT_EQ(closes, (std::vector<std::pair<CloseStatus, Method>>{{CloseStatus::CLOSED, Method::SECONDARY_CURRENCY}}));
    const auto lines = javaPart->crashLogLines();
    // The popup is hidden twice, and the log tells the two apart: 1 for making room for the
    // low-gems popup, 0 for the real close at the end.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "WheelSpinAgainPopup::hideDialog, closeStatusLowCoins:1"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "WheelSpinAgainPopup::hideDialog, closeStatusLowCoins:0"), 1);
}

// Both outcomes close the popup and name the video as the way to pay. The status alone tells
// whether the reward is due.
TEST_F(WheelSpinOfferPopupTest, AVideoReportsWhetherItWasWatchedToItsReward) {
    for (bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded);
        // The closes are emptied for each pass, but the messages recorded from the Java side are
        // not. This is why the second pass expects two requests for a video further down: one from
        // each pass.
        closes.clear();
        videoReady(true);
        const auto model = offer(offerRow("Respin", "VideoAd", kReSpinParams));
        WheelSpinAgainPopup* popup = show(*model);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(pay(popup));
        EXPECT_EQ(javaPart->messagesNamed("showVideoAd").size(), rewarded ? 2u : 1u);
        videoEnds(rewarded);
        settle();
        const CloseStatus status = rewarded ? CloseStatus::VIDEO_AD_WATCHED : CloseStatus::CLOSED;
        EXPECT_EQ(closes, (std::vector<std::pair<CloseStatus, Method>>{{status, Method::VIDEO_AD}}));
    }
}

// A failure is not a close: the offer hides for the video, comes back when the video fails and can
// be paid again. Without a popup to wait for, the return must not depend on a failure popup being
// closed.
TEST_F(WheelSpinOfferPopupTest, AFailedVideoBringsTheOfferBackEvenWithoutAFailurePopup) {
    videoReady(true);
    const auto model = offer(offerRow("Respin", "VideoAd", kReSpinParams));
    WheelSpinAgainPopup* popup = show(*model);
    ASSERT_NE(popup, nullptr);
    const int appearSounds = played(WheelSpinOfferPopup::kAppearSound);
    ASSERT_TRUE(pay(popup));
    videoFails();
    settle();
    // The plain test scene has no popup layer: the ads service shows no failure popup.
    EXPECT_TRUE(popupsOf<NormalPopup>().empty());
    EXPECT_EQ(played(WheelSpinOfferPopup::kAppearSound), appearSounds + 1);
    EXPECT_TRUE(closes.empty());
    videoEnds(true);  // a late answer to a video no longer asked for
    settle();
    EXPECT_TRUE(closes.empty());
    // Readiness is announced again before the second try, so the tap has a video to ask for.
    videoReady(true);
    ASSERT_TRUE(pay(popup)) << "the offer takes touches again";
    videoEnds(true);
    settle();
    EXPECT_EQ(closes, (std::vector<std::pair<CloseStatus, Method>>{{CloseStatus::VIDEO_AD_WATCHED, Method::VIDEO_AD}}));
}

// The counterpart of the test before it: here the wallet has a popup layer, so a failure popup
// appears and the offer waits until it is gone.
TEST_F(WheelSpinOfferPopupTest, AFailedVideoShowsTheFailurePopupAndTheOfferAfterIt) {
    engine::Layer* popupLayer = engine::Layer::create();
    scene->addChild(popupLayer);
    // The wallet gets its layer first and is then passed to the ads handler, so the handler is set
    // up with a wallet that can already name a place for the failure popup.
    offerWallet->popupLayer = popupLayer;
    AdsHandler::getInstance()->initializeAds(wallet);
    videoReady(true);
    const auto model = offer(offerRow("Respin", "VideoAd", kReSpinParams));
    WheelSpinAgainPopup* popup = show(*model);
    ASSERT_NE(popup, nullptr);
    const int appearSounds = played(WheelSpinOfferPopup::kAppearSound);
    ASSERT_TRUE(pay(popup));
    videoFails();
    settle();
    ASSERT_NE(popupLayer->getChildByName(AdsHandler::kAdsFailPopupName), nullptr);
    // The count must not move while the failure popup is open. It rises by one only after the back
    // key has closed that popup, which proves the order of the two.
    EXPECT_EQ(played(WheelSpinOfferPopup::kAppearSound), appearSounds) << "hidden under the failure popup";
    harness.pressBack();
    settle();
    EXPECT_EQ(popupLayer->getChildByName(AdsHandler::kAdsFailPopupName), nullptr);
    EXPECT_EQ(played(WheelSpinOfferPopup::kAppearSound), appearSounds + 1) << "the offer comes back";
    EXPECT_TRUE(closes.empty());
}

// Follows the loading layer through two attempts. It goes up with the tap and comes down with an
// answer for the offer's own product. A cancelled purchase leaves the offer open, a successful one
// closes it.
TEST_F(WheelSpinOfferPopupTest, APurchaseCancelledThenBoughtReportsOnceAndOnlyItsOwnItemCounts) {
    const auto model = offer(offerRow("Respin", "IAP", kReSpinParams, 5, kOfferItem));
    WheelSpinAgainPopup* popup = show(*model);
    ASSERT_NE(popup, nullptr);
    // The label carries the shop's price for the item. The 5 in the row is a price in gems and
    // plays no part here.
    EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("**/txtAmount", popup->getPopupLayer())->getString(), "$2.99");
    ASSERT_TRUE(pay(popup));
    EXPECT_EQ(loadingLayersIn(popup), 1u);
    ASSERT_EQ(sent("purchaseProduct").size(), 1u);
    EXPECT_EQ(sent("purchaseProduct")[0].params.asValueMap().at("productID").asString(), kOfferProduct);
    storetest::javaAnswers("onCanceled", engine::Value(engine::ValueMap{{"purchasedID", engine::Value(kOfferProduct)}}));
    // Checked before the frames settle: the layer is already gone once the answer has been
    // handled.
    EXPECT_EQ(loadingLayersIn(popup), 0u);
    settle();
    EXPECT_TRUE(closes.empty());

    ASSERT_TRUE(pay(popup));
    EXPECT_EQ(loadingLayersIn(popup), 1u);
    // Another purchase that ends meanwhile is not this offer's.
    storetest::javaAnswers("onSuccess", storetest::purchaseAnswer("com.vividoza.slots.gems50", "o-1"));
    // The layer is still there, so the foreign product neither ended the wait nor closed the
    // offer.
    EXPECT_EQ(loadingLayersIn(popup), 1u);
    storetest::javaAnswers("onSuccess", storetest::purchaseAnswer(kOfferProduct, "o-2"));
    EXPECT_EQ(loadingLayersIn(popup), 0u);
    // A second success for the same product, with another order, must not add a second report. The
    // single entry expected below covers this.
    storetest::javaAnswers("onSuccess", storetest::purchaseAnswer(kOfferProduct, "o-3"));
    settle();
    EXPECT_EQ(closes, (std::vector<std::pair<CloseStatus, Method>>{{CloseStatus::PURCHASED, Method::IAP}}));
}

TEST_F(WheelSpinOfferPopupTest, ASecondLoadingLayerIsRefused) {
    const auto model = offer(offerRow("Respin", "IAP", kReSpinParams, 5, kOfferItem));
    WheelSpinAgainPopup* popup = show(*model);
    ASSERT_NE(popup, nullptr);
    popup->addLoadingLayer();
    engine::testing::expectViolation([&] { popup->addLoadingLayer(); }, "Loading layer already added");
    // One removal is enough to bring the count to zero, so the refused call left no second layer
    // behind.
    popup->removeLoadingLayer();
    EXPECT_EQ(loadingLayersIn(popup), 0u);
}

// Each way to pay has its own description. The expected text is looked up by key in the loaded
// language, so a change of wording does not break the test, while a wrong key does.
TEST_F(WheelSpinOfferPopupTest, TheReSpinDescriptionNamesTheWayToPay) {
    const struct {
        const char* method;
        const char* iap;
        bool video;
        const char* key;
    } cases[] = {{"VideoAd", "", true, "WHEEL_SPIN/SPEEN_AGAIN_OFFER/PROMPT/VIDEO"},
                 {"SecondaryCurrency", "", false, "WHEEL_SPIN/SPEEN_AGAIN_OFFER/PROMPT/GEMS"},
                 {"IAP", kOfferItem, false, "WHEEL_SPIN/SPEEN_AGAIN_OFFER/PROMPT/IAP"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        videoReady(c.video);
        const auto model = offer(offerRow("Respin", c.method, kReSpinParams, 5, c.iap));
        WheelSpinAgainPopup* popup = show(*model);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("**/txtDescription", popup->getPopupLayer())->getString(),
                  LocalizationHandler::getLocalizedValue(c.key, 0));
        // The distance from the start of the table is the row's index, so the first row expects
        // one sound and the third expects three. This works only because the loop variable is a
        // reference into the table; a copy would have an unrelated address.
        EXPECT_EQ(played(WheelSpinOfferPopup::kAppearSound), static_cast<int>(&c - cases) + 1);
        harness.pressBack();
        settle();
    }
    EXPECT_EQ(closes.size(), 3u) << "the back key closes like the close button";
}

// ---- the speed-up popup

class SpeedUpOfferPopupTest : public WheelSpinOfferPopupTest {
protected:
    // Unlike show(), this does not note a failure when no popup is made. Null goes back untouched
    // and the test asserts on it.
    SpeedUpOfferPopup* showSpeedUp(const WheelSpinOfferModel& model) {
        SpeedUpOfferPopup* popup = SpeedUpOfferPopup::create(&model, wallet, recorder());
        if (popup != nullptr) {
            popup->showDialog(scene);
            settle();
        }
        return popup;
    }
    // A missing label gives a marker such as "<missing txtTitle>" in place of a crash, so the
    // failed comparison names the label that was not found.
    std::string text(const SpeedUpOfferPopup* popup, const std::string& name) const {
        auto* label = harness.findAs<engine::ui::BitmapText>("**/" + name, popup->getPopupLayer());
        return label != nullptr ? label->getString() : "<missing " + name + ">";
    }
    static std::string unit(const char* key) { return LocalizationHandler::getLocalizedValue(key, 0); }
};

// The period is given in minutes and the duration in hours, and each moves up a unit only when it
// divides evenly. So 120 minutes read as 2 hours and 48 hours as 2 days, while 90 minutes and 36
// hours stay as they are. A zero period also divides evenly and reads as 0 with the singular hour.
TEST_F(SpeedUpOfferPopupTest, ThePeriodAndTheDurationReadInTheirLargestWholeUnit) {
    const struct {
        int timer;
        int duration;
        const char* timerText;
        const char* timerUnit;
        const char* durationText;
        const char* durationUnit;
    } cases[] = {{90, 36, "90", "time_in_pulural_min", "36", "time_in_pulural_hour"},
                 {60, 24, "1", "time_in_singular_hour", "1", "time_in_singular_day"},
                 {120, 48, "2", "time_in_pulural_hour", "2", "time_in_pulural_day"},
                 {0, 1, "0", "time_in_singular_hour", "1", "time_in_singular_hour"},
                 {1, 2, "1", "time_in_singular_min", "2", "time_in_pulural_hour"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timer);
        // Puts the row's numbers into the JSON text. The first row gives a Timer of 90 and a
        // Duration of 36 for the gems entry, the one entry a gems offer needs.
        const std::string params = R"({"SecondaryCurrency": {"Timer": )" + std::to_string(c.timer) +
                                   R"(, "Duration": )" + std::to_string(c.duration) + "}}";
        const auto model = offer(offerRow("SpeedUp", "SecondaryCurrency", params, 20));
        SpeedUpOfferPopup* popup = showSpeedUp(*model);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(text(popup, "txtMinuteTimer"), c.timerText);
        EXPECT_EQ(text(popup, "txtMinutes"), unit(c.timerUnit));
        EXPECT_EQ(text(popup, "txtHourTimer"), c.durationText);
        EXPECT_EQ(text(popup, "txtHours"), unit(c.durationUnit));
        EXPECT_EQ(text(popup, "txtTitle"), unit("WHEEL_SPIN/SPEEDUP_OFFER/TITLE"));
        EXPECT_EQ(text(popup, "txtEvery"), unit("WHEEL_SPIN/SPEEDUP_OFFER/EVERY"));
        EXPECT_EQ(text(popup, "txtForNext"), unit("WHEEL_SPIN/SPEEDUP_OFFER/FOR_THE_NEXT"));
        tapIn(popup->getPopupLayer(), "**/btnClose");
        settle();
    }
}

// An offer with a price lowers the panel by three tenths of the pay button's height; a video offer
// has no price and leaves the panel alone. A button 100 units high would thus mean a drop of 30.
TEST_F(SpeedUpOfferPopupTest, APriceOnThePayButtonMovesTheOfferPanelDown) {
    // Where the scene puts the panel, before any popup moved it.
    const float sceneY = [] {
        engine::Node* scene = engine::SceneLoader::createNode(SpeedUpOfferPopup::kScene);
        // Read from a freshly loaded scene, not from a popup, as a popup may already have moved
        // its panel.
        return engine::testing::findNodeByPath(scene, "centerContainer/popup/nodeOfferPanel")->getPositionY();
    }();
    // The video row has no amount label. Its null pointers are not read, because the check of the
    // amount runs just for the rows that drop.
    const struct {
        const char* method;
        const char* iap;
        bool video;
        bool drops;
        const char* amountLabel;
        const char* amount;
    } cases[] = {{"VideoAd", "", true, false, nullptr, nullptr},
                 {"SecondaryCurrency", "", false, true, "txtGemAmount", "20"},
                 {"IAP", kOfferItem, false, true, "txtAmount", "$2.99"}};
    // The numbers are the same for all three ways, so the rows differ in the way to pay and not in
    // the period or duration.
    const char* params =
        R"({"VideoAd": {"Timer": 15, "Duration": 24}, "SecondaryCurrency": {"Timer": 15, "Duration": 24}, "IAP": {"Timer": 15, "Duration": 24}})";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        videoReady(c.video);
        const auto model = offer(offerRow("SpeedUp", c.method, params, 20, c.iap));
        SpeedUpOfferPopup* popup = showSpeedUp(*model);
        ASSERT_NE(popup, nullptr);
        const engine::Node* pay = harness.find("**/btnPay", popup->getPopupLayer());
        // Positions grow upwards, so the scene's height minus the present one is positive when the
        // panel went down.
        const float dropped = sceneY - harness.find("**/nodeOfferPanel", popup->getPopupLayer())->getPositionY();
        EXPECT_FLOAT_EQ(dropped, c.drops ? 0.3f * pay->getContentSize().height : 0.0f);
        // The prompt to watch a video and a price exclude each other, so the prompt must be hidden
        // in the rows that drop.
        EXPECT_EQ(shows(popup, "txtWatchVideo"), !c.drops);
        if (!c.drops) {
            EXPECT_EQ(text(popup, "txtWatchVideo"), unit("WHEEL_SPIN/SPEEDUP_OFFER/PROMPT/VIDEO"));
        } else {
            EXPECT_EQ(text(popup, c.amountLabel), c.amount);
        }
        tapIn(popup->getPopupLayer(), "**/btnClose");
        settle();
    }
}

TEST_F(SpeedUpOfferPopupTest, AnOfferWithoutParametersForTheChosenWayIsNotMade) {
    // Kept out by the table's parser; a purchase the shop lacks would fall back to gems, for
    // which it says nothing, so the player is never asked to pay for what cannot be given.
    WheelSpinSpeedUpOffer model;
    // Filled by hand to get past the parser. At first the parameters cover the purchase alone,
    // which the shop cannot serve.
    model.m_bEnabled = true;
    model.m_activationMethod = Method::IAP;
    model.m_iap = "noSuchItem";
    model.m_params[Method::IAP] = {15, 24};
    EXPECT_EQ(SpeedUpOfferPopup::create(&model, wallet, recorder()), nullptr);
    // The same offer with an entry for gems can be made. The missing parameters of the fallback,
    // not the unknown item, were the reason for the null above.
    model.m_params[Method::SECONDARY_CURRENCY] = {15, 24};
    EXPECT_NE(SpeedUpOfferPopup::create(&model, wallet, recorder()), nullptr);
}

// ---- on every screen

// The offer popups on the design's screen, a wide phone and a tablet: each lies whole and
// centred in the visible area, its pay button inside it.
class WheelOfferPopupsOnScreensTest : public ::testing::TestWithParam<engine::Size>, public rewardstest::RewardsTest {
protected:
    // The screen size of the current parameter goes to the base before the scene is started, so
    // the popups are laid out for that size.
    WheelOfferPopupsOnScreensTest() : RewardsTest(GetParam()) { scene = harness.runScene(); }

    void expectWithinTheScreen(WheelSpinOfferPopup* popup) {
        popup->showDialog(scene);
        harness.step(kSettleFrames);
        const engine::Director* director = engine::Director::getInstance();
        const engine::Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
        engine::Node* body = harness.find("centerContainer/popup", popup->getPopupLayer());
        // A bounding box is given in the coordinates of the node's parent, so the parent's
        // transform takes it to the world. The body's own transform would count its position and
        // scale twice.
        const engine::Rect box = body->getParent()->getNodeToWorldTransform().apply(body->getBoundingBox());
        EXPECT_GE(box.getMinX(), visible.getMinX());
        EXPECT_LE(box.getMaxX(), visible.getMaxX());
        EXPECT_GE(box.getMinY(), visible.getMinY());
        EXPECT_LE(box.getMaxY(), visible.getMaxY());
        // Half a unit of slack for rounding when the popup is centred. The edge checks above have
        // none, but a box that just touches the edge passes.
        EXPECT_NEAR(box.getMidX(), visible.getMidX(), 0.5);
        EXPECT_NEAR(box.getMidY(), visible.getMidY(), 0.5);
        engine::Node* pay = harness.find("btnPay", body);
        // Tests the position of the button, not its whole area, against the popup's box. As the
        // box lies within the visible area, that point does too.
        EXPECT_TRUE(box.containsPoint(pay->getWorldPosition()));
    }

    engine::Scene* scene = nullptr;
};

TEST_P(WheelOfferPopupsOnScreensTest, BothOfferPopupsFitAndCentreOnTheScreen) {
    // This fixture does not derive from the one with the offer helper, so the rows go through the
    // parser directly.
    WheelSpinOfferParser parser;
    const auto reSpin = parser.parse(offerRow("Respin", "SecondaryCurrency", kReSpinParams, 5));
    const auto speedUp = parser.parse(
        offerRow("SpeedUp", "SecondaryCurrency", R"({"SecondaryCurrency": {"Timer": 15, "Duration": 24}})", 20));
    auto wallet = std::make_shared<OfferWallet>();
    // The parsed offers stay owned by the locals above while the popups use them. The first popup
    // is still open when the second is measured, which does no harm because each is searched from
    // its own popup layer.
    expectWithinTheScreen(WheelSpinAgainPopup::create(reSpin.get(), wallet, {}));
    expectWithinTheScreen(SpeedUpOfferPopup::create(speedUp.get(), wallet, {}));
}

// Creates one run of the test per screen size and names it after the screen, so a failure tells
// which screen it belongs to.
INSTANTIATE_TEST_SUITE_P(Screens, WheelOfferPopupsOnScreensTest, ::testing::ValuesIn(test_support::screenSizes()),
                         test_support::screenSizeName);

}  // namespace
