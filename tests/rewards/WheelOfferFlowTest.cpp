/*
 * Plays the bonus wheel and its offers from end to end, with taps, store answers and a clock the
 * tests move forward. The fixture writes an offers table to disk and initialises the handler over
 * it, then starts an action, plays each wheel to its end and answers the popup that follows. Two
 * counters tie the checks together: `ends` counts finished actions and `wheels` counts collected
 * wheels, so a re-spin inside an action raises the second but not the first. The table must be
 * written and the handler initialised before an action starts, and a wheel collected before its
 * follow-up popup is looked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WheelOfferTestSupport.h"
#include "commonui/CommonModuleUtils.h"
#include "engine/base/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/ui/BitmapText.h"
#include "hud/BonusWheelManager.h"
#include "rewards/BonusGameWheelSpinHandler.h"
#include "rewards/wheel/OfferSuccessPopup.h"
#include "rewards/wheel/ReSpinWheelSpinHandler.h"
#include "rewards/wheel/SpeedUpOfferPopup.h"
#include "rewards/wheel/SpeedUpWheelSpinHandler.h"
#include "rewards/wheel/WheelSpinAgainPopup.h"
#include "rewards/wheel/WheelSpinLayer.h"

namespace {

using namespace wheeloffertest;
using Handler = BonusGameWheelSpinHandler;

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

// Gives all three methods the same count, because an enabled offer that names a video or a
// purchase also needs the entries it may fall back to. reSpinParams(3) yields {"SpinsInRow": 3}
// under each of the three keys.
std::string reSpinParams(int spinsInRow) {
    const std::string row = R"({"SpinsInRow": )" + std::to_string(spinsInRow) + "}";
    return R"({"VideoAd": )" + row + R"(, "SecondaryCurrency": )" + row + R"(, "IAP": )" + row + "}";
}
// Timer is in minutes and Duration in hours: the tests below expect 15-minute periods from it and
// a success popup that says "1 day" for the 24.
const char* kSpeedUpParams =
    R"({"SecondaryCurrency": {"Timer": 15, "Duration": 24}, "IAP": {"Timer": 15, "Duration": 24}, "VideoAd": {"Timer": 15, "Duration": 24}})";

// The wheel started over a cached offers table, on the store of the offer tests: each wheel is
// collected as the player collects it, each offer answered by a tap.
class WheelOfferFlowTest : public WheelOfferTest {
protected:
    // Writes the table first, so that it is already on disk when initializeBonusGame runs.
    void start(const engine::ValueVector& rows) {
        engine::FileUtils::getInstance()->writeValueMap(engine::ValueMap{{"results", engine::Value(rows)}},
                                                        harness.writablePath() + Handler::kOffersTable + ".plist");
        Handler::initializeBonusGame(wallet);
    }
    // Starts the wheel action; its end is counted.
    void perform() {
        // Counting the ends instead of setting a flag lets a test notice a callback that ran twice
        // as well as one that never ran.
        Handler::performWheelSpinAction(scene, nullptr, [this] { ++ends; });
    }
    // Steps until the wheel offers its collect button, taps it and steps on until the wheel
    // has gone; at most a minute of frames each.
    void collect() {
        // Looks the button up anew on each call, since the wheel may not have built it yet and it
        // can exist for a while before it is enabled.
        auto collectable = [this] {
            auto* button = harness.findAs<engine::ui::Button>("**/btnCollect");
            return button != nullptr && button->isEnabled() ? button : nullptr;
        };
        for (int frame = 0; frame < 3600 && collectable() == nullptr; ++frame) harness.step();
        // A failed ASSERT leaves collect() but not the test that called it; `wheels` is then not
        // raised, so a later check of that count fails too.
        ASSERT_NE(collectable(), nullptr) << "the wheel comes to its collect panel";
        ++wheels;
        harness.tap(collectable());
        for (int frame = 0; frame < 3600 && !popupsOf<WheelSpinLayer>().empty(); ++frame) harness.step();
        settle();
    }
    // The one popup of that kind, settled; null when none shows.
    template <class T>
    T* shown() {
        // Settling first gives a popup 40 frames to appear or leave. Two popups of the kind also
        // give null, so a non-null result means exactly one.
        settle();
        const auto found = popupsOf<T>();
        return found.size() == 1 ? found.front() : nullptr;
    }
    void tapOn(BasicPopup* popup, const char* button) {
        ASSERT_NE(popup, nullptr) << button;
        EXPECT_TRUE(tapIn(popup->getPopupLayer(), std::string("**/") + button)) << button;
        settle();
    }
    // Compares whole messages, the event name followed by "=1", over everything posted since the
    // test began; the expected numbers are therefore totals, not increases.
    size_t posted(const std::string& event) const {
        const auto events = analytics();
        return static_cast<size_t>(std::count(events.begin(), events.end(), event + "=1"));
    }
    // The length of the running period, from its start and the time left.
    static int periodMinutes() {
        // Time left plus time already gone is the full length, so the result does not depend on
        // how many frames ran since the period began: 300 s gone and 3300 s left give 3600 s, or
        // 60 minutes.
        const double elapsed = static_cast<double>(engine::Clock::nowTime()) - Handler::getWheelPreSpinTime();
        return static_cast<int>((Handler::getBonusWheelTimeLeftToShow() + elapsed) / 60);
    }
    std::vector<std::string> pendingOrders() const { return storetest::orderIdsIn(storetest::pendingFile()); }

    int ends = 0;
    int wheels = 0;
};

// One action spans four wheels, the regular one and three re-spins, so `ends` stays at 1. Each
// re-spin costs 1 gem, which takes the wallet from 10 to 7. The daily limit of 10 in the row is
// not reached; it is SpinsInRow that stops the fourth offer.
TEST_F(WheelOfferFlowTest, ThreeReSpinsInARowAreOfferedAfterARegularSpinAndNoFourth) {
    offerWallet->setGems(10);
    start({engine::Value(offerRow("Respin", "SecondaryCurrency", reSpinParams(3), 1))});
    perform();
    collect();
    for (int reSpin = 1; reSpin <= 3; ++reSpin) {
        SCOPED_TRACE(reSpin);
        tapOn(shown<WheelSpinAgainPopup>(), "btnPay");
        OfferSuccessPopup* success = shown<OfferSuccessPopup>();
        ASSERT_NE(success, nullptr);
        EXPECT_EQ(success->getPopupLayer()->getName(), "SuccessPopup") << "no duration";
        tapOn(success, "btnOK");
        // The wheel stays busy between the success popup and the next spin; the countdown is
        // checked once the whole row is over.
        EXPECT_EQ(Handler::getBonusWheelStatus(), BUSY);
        collect();
    }
    EXPECT_EQ(shown<WheelSpinAgainPopup>(), nullptr) << "the fourth is not offered";
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(wheels, 4);
    EXPECT_EQ(offerWallet->getCurrentGems(), 7);
    EXPECT_EQ(posted(ReSpinWheelSpinHandler::kDisplayedEvent), 3u);
    EXPECT_EQ(posted(ReSpinWheelSpinHandler::kActivatedEvent), 3u);
    EXPECT_EQ(ReSpinWheelSpinHandler::getTodayCount(), 3);
    EXPECT_EQ(Handler::getBonusWheelStatus(), COUNTDOWN);
    EXPECT_EQ(periodMinutes(), 60);
}

// With SpinsInRow 0 the first offer still shows and can be paid for, but none follows it. The
// three wheels are the regular spin, the bought re-spin and the regular spin an hour later.
TEST_F(WheelOfferFlowTest, AReSpinBoughtForNoneInARowEndsReSpinOffersForTheProcess) {
    offerWallet->setGems(10);
    start({engine::Value(offerRow("Respin", "SecondaryCurrency", reSpinParams(0), 1))});
    perform();
    collect();
    tapOn(shown<WheelSpinAgainPopup>(), "btnPay");
    tapOn(shown<OfferSuccessPopup>(), "btnClose");  // the close button goes on like OK
    collect();
    EXPECT_EQ(shown<WheelSpinAgainPopup>(), nullptr);
    EXPECT_EQ(ends, 1);
    // An hour is the regular period, so the next action starts a spin and not a countdown.
    harness.advanceClock(3600);
    perform();
    collect();
    EXPECT_EQ(shown<WheelSpinAgainPopup>(), nullptr) << "not after the next regular spin either";
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(wheels, 3);
}

// Closing the offer has to finish the action that the offer kept open: the end is reported, the
// status leaves BUSY and the row count returns to 0.
TEST_F(WheelOfferFlowTest, ADeclinedReSpinEndsTheActionAndStartsTheRowOver) {
    start({engine::Value(offerRow("Respin", "SecondaryCurrency", reSpinParams(1), 1))});
    perform();
    collect();
    EXPECT_EQ(Handler::getBonusWheelStatus(), BUSY) << "the offer is part of the action";
    tapOn(shown<WheelSpinAgainPopup>(), "btnClose");
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Handler::getBonusWheelStatus(), COUNTDOWN);
    EXPECT_EQ(Handler::getInstance()->getReSpinHandler()->getRowCount(), 0);
    EXPECT_TRUE(popupsOf<OfferSuccessPopup>().empty());
}

// A failed video is neither a payment nor a refusal, so the action must stay open until the player
// decides. Backing out of the returned offer is what ends it and lets the countdown show.
TEST_F(WheelOfferFlowTest, AFailedVideoWithoutAFailurePopupBringsTheOfferBackAndTheWheelNeverStaysBusy) {
    videoReady(true);
    start({engine::Value(offerRow("Respin", "VideoAd", reSpinParams(1), 1))});
    perform();
    collect();
    WheelSpinAgainPopup* offer = shown<WheelSpinAgainPopup>();
    tapOn(offer, "btnPay");
    videoFails();
    // Comparing pointers shows that the same popup came back, not a second one built in its place.
    EXPECT_EQ(shown<WheelSpinAgainPopup>(), offer) << "back on screen";
    EXPECT_EQ(ends, 0);
    harness.pressBack();
    settle();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Handler::getBonusWheelStatus(), COUNTDOWN);
}

// The first action is a plain spin that leaves the wheel in its countdown; the second opens the
// speed-up offer instead of a wheel. Paying takes all 20 gems, and OK on the success popup leads
// straight to a spin, which ends that second action.
TEST_F(WheelOfferFlowTest, ABoughtSpeedUpSpinsAtOnceThenShortensThePeriodsForItsHours) {
    offerWallet->setGems(20);
    start({engine::Value(offerRow("SpeedUp", "SecondaryCurrency", kSpeedUpParams, 20))});
    perform();
    collect();
    ASSERT_EQ(Handler::getBonusWheelStatus(), COUNTDOWN_WITH_SPEEDUP);
    const auto bought = static_cast<double>(engine::Clock::nowTime());
    perform();
    tapOn(shown<SpeedUpOfferPopup>(), "btnPay");
    // The start time is stored as text, hence the stod. It is checked against a range because the
    // frames stepped while the popups settle lie between the two clock readings.
    const double start = std::stod(store()->getString(SpeedUpWheelSpinHandler::kStartTimeKey));
    EXPECT_GE(start, bought);
    EXPECT_LE(start, static_cast<double>(engine::Clock::nowTime()));
    EXPECT_EQ(store()->getInt(SpeedUpWheelSpinHandler::kDurationKey), 24);
    EXPECT_EQ(store()->getInt(SpeedUpWheelSpinHandler::kTimerKey), 15);
    EXPECT_TRUE(store()->getBool(BonusWheelManager::kSpeedUpActiveKey)) << "a new period on the speed-up";
    EXPECT_EQ(SpeedUpWheelSpinHandler::getTodayCount(), 1);
    EXPECT_EQ(Handler::getInstance()->getSpeedUpHandler()->getSessionCount(), 1);
    OfferSuccessPopup* success = shown<OfferSuccessPopup>();
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("**/txtTime", success->getPopupLayer())->getString(), "1 day");
    tapOn(success, "btnOK");
    collect();
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(wheels, 2);
    EXPECT_EQ(offerWallet->getCurrentGems(), 0);
    EXPECT_EQ(posted(SpeedUpWheelSpinHandler::kDisplayedEvent), 1u);
    EXPECT_EQ(posted(SpeedUpWheelSpinHandler::kActivatedEvent), 1u);
    EXPECT_EQ(periodMinutes(), 15);
    EXPECT_EQ(Handler::getBonusWheelStatus(), COUNTDOWN) << "no second speed-up over a short period";
    // Fifteen-minute periods for the day bought; the first after it is an hour again.
    for (int spin = 0; spin < 2; ++spin) {
        harness.advanceClock(15 * 60);
        ASSERT_EQ(Handler::getBonusWheelStatus(), READY);
        perform();
        collect();
        EXPECT_EQ(periodMinutes(), 15);
    }
    // A full day on top of the two short periods puts the clock past the 24 hours bought, so this
    // spin begins a 60-minute period. It is the fifth end: one regular, one with the purchase, two
    // short periods and this one.
    harness.advanceClock(24 * 3600);
    perform();
    collect();
    EXPECT_EQ(periodMinutes(), 60);
    EXPECT_EQ(ends, 5);
}

// Closing the offer still ends its action, the second one here, but leaves no start time behind,
// so the wheel keeps the status that offers a speed-up.
TEST_F(WheelOfferFlowTest, ADeclinedSpeedUpSaysSoAndEndsTheAction) {
    start({engine::Value(offerRow("SpeedUp", "SecondaryCurrency", kSpeedUpParams, 20))});
    perform();
    collect();
    perform();
    tapOn(shown<SpeedUpOfferPopup>(), "btnClose");
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(posted(SpeedUpWheelSpinHandler::kClosedEvent), 1u);
    EXPECT_EQ(posted(SpeedUpWheelSpinHandler::kActivatedEvent), 0u);
    EXPECT_FALSE(store()->hasKey(SpeedUpWheelSpinHandler::kStartTimeKey));
    EXPECT_EQ(Handler::getBonusWheelStatus(), COUNTDOWN_WITH_SPEEDUP);
}

// A purchase of the speed-up's item, made now through its popup or in an earlier session, is
// delivered the same way: its pending entry completed, the speed-up on, the success popup, a spin.
class WheelOfferDeliveryTest : public WheelOfferFlowTest, public ::testing::WithParamInterface<bool> {};

// Both cases must leave the same result and one activation event. They differ in `ends`: the
// earlier purchase is delivered in a single action, while the purchase made now needs a regular
// spin first to reach the offer, which makes two.
TEST_P(WheelOfferDeliveryTest, ABoughtSpeedUpIsDeliveredOnceWhenEverItWasPaid) {
    const bool earlier = GetParam();
    start({engine::Value(offerRow("SpeedUp", "IAP", kSpeedUpParams, 20, kOfferItem))});
    if (earlier) {
        // Paid while nobody listened: the store keeps it for a later delivery.
        storetest::javaAnswers("onSuccess", storetest::purchaseAnswer(kOfferProduct, "o-1"));
        ASSERT_EQ(pendingOrders(), std::vector<std::string>{"o-1"});
        // Delivery starts from the shop item, not from the order id; the handler finds the offer
        // row that sells this item.
        Handler::startOfferByPendingIAPItemObjectId(scene, kOfferItem, [this] { ++ends; });
    } else {
        perform();
        collect();
        perform();
        tapOn(shown<SpeedUpOfferPopup>(), "btnPay");
        storetest::javaAnswers("onSuccess", storetest::purchaseAnswer(kOfferProduct, "o-2"));
    }
    OfferSuccessPopup* success = shown<OfferSuccessPopup>();
    ASSERT_NE(success, nullptr);
    EXPECT_TRUE(pendingOrders().empty()) << "delivered";
    EXPECT_EQ(store()->getInt(SpeedUpWheelSpinHandler::kTimerKey), 15);
    EXPECT_TRUE(store()->getBool(BonusWheelManager::kSpeedUpActiveKey));
    EXPECT_EQ(posted(SpeedUpWheelSpinHandler::kActivatedEvent), 1u);
    tapOn(success, "btnOK");
    collect();
    EXPECT_EQ(ends, earlier ? 1 : 2);
    EXPECT_EQ(periodMinutes(), 15);
}

INSTANTIATE_TEST_SUITE_P(EarlierOrNow, WheelOfferDeliveryTest, ::testing::Bool());

// The row names an item that also has an unfinished purchase, but this re-spin is paid with gems.
// Order "o-1" must still be pending afterwards, or a purchase already paid for would be lost.
TEST_F(WheelOfferFlowTest, AReSpinPaidWithGemsLeavesAPendingPurchaseOfItsItemAlone) {
    offerWallet->setGems(10);
    storetest::javaAnswers("onSuccess", storetest::purchaseAnswer(kOfferProduct, "o-1"));
    start({engine::Value(offerRow("Respin", "SecondaryCurrency", reSpinParams(1), 1, kOfferItem))});
    perform();
    collect();
    tapOn(shown<WheelSpinAgainPopup>(), "btnPay");
    tapOn(shown<OfferSuccessPopup>(), "btnOK");
    collect();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(wheels, 2);
    EXPECT_EQ(pendingOrders(), std::vector<std::string>{"o-1"}) << "paid for and not yet delivered";
}

TEST_F(WheelOfferFlowTest, AnEarlierPurchaseTheOfferSaysNothingForEndsAtOnceAndStaysPending) {
    // Sold for gems, with an item: a purchase of that item carries no number of re-spins.
    start({engine::Value(offerRow("Respin", "SecondaryCurrency", R"({"SecondaryCurrency": {"SpinsInRow": 2}})", 1,
                                  kOfferItem))});
    storetest::javaAnswers("onSuccess", storetest::purchaseAnswer(kOfferProduct, "o-1"));
    Handler::startOfferByPendingIAPItemObjectId(scene, kOfferItem, [this] { ++ends; });
    // No frame is stepped between the call and this check, so the callback must run before the
    // call returns. The order stays pending, no wheel appears and no period begins.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(shown<OfferSuccessPopup>(), nullptr);
    EXPECT_EQ(wheels, 0);
    EXPECT_EQ(pendingOrders(), std::vector<std::string>{"o-1"});
    EXPECT_EQ(Handler::getBonusWheelStatus(), READY);
}

}  // namespace
