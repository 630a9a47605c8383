/*
 * Runs the special-offer dialogs from the handler's decision to show one, through payment by gems,
 * video or store purchase, to the result the listeners hear. A test writes settings and saved
 * state first, loads a table of offers, asks the handler for a dialog, then taps nodes and steps
 * frames. Results are read back as text lines: wallet changes, offer events, listener reports,
 * posted events and state files. Answers from the Java side and freed dialogs take effect on a
 * later frame, so the steps between actions and checks matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpecialOfferDialogTestSupport.h"
#include "commonui/CommonLoadingLayer.h"
#include "commonui/NormalPopup.h"
#include "engine/base/Clock.h"
#include "engine/ui/BitmapText.h"
#include "rewards/wheel/OfferSuccessPopup.h"
#include "store/SpecialOffer/UI/WinMultiplierDialog.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::testing::expectViolation;
using offertables::offerRow;
using offertables::useOffers;
using Lines = std::vector<std::string>;
using Type = SpecialOfferType;

class SpecialOfferDialogTest : public offertest::SpecialOfferDialogTest {
protected:
    // The row carries both a gem price and a store item, so the same offer can be paid by
    // whichever method a test names, and a video offer has gems to fall back on.
    static ValueMap row(const std::string& type, const std::string& method = "SecondaryCurrency", int multiplier = 3,
                        int minutes = 30) {
        ValueMap offer = offerRow(type, multiplier, minutes, method);
        offer["gems_price"] = Value(5);
        offer["IapItemObjectID"] = Value(kOfferItem);
        return offer;
    }
    bool closeDialog() { return tap("**/centerContainer/popup/btnClose"); }
};

// --- The handler's answer ----------------------------------------------------------------------------

TEST_F(SpecialOfferDialogTest, ARefusedDialogTellsEveryListenerWhyAndShowsNothing) {
    offertest::RecordingOfferListener second;
    SpecialOfferHandler::registerListener(&second);
    ValueMap off = row("FreeSpinsMultiplier");
    off["IsEnabled"] = Value(false);
    ValueMap once = row("XPMultiplier");
    once["limit_per_session"] = Value(1);
    ValueMap runningButOff = row("WinMultiplier");
    runningButOff["IsEnabled"] = Value(false);
    // Started 60 seconds ago with 30 minutes to run, so 1740 seconds are left. The state has to be
    // on disk before the offers are loaded.
    offertables::writeState("offerWinMultiplier", 1700000000 - 60);
    useOffers({Value(off), Value(once), Value(runningButOff), Value(row("LevelUpMultiplier"))});

    // Shown as a counted appearance, which uses up the limit of 1 set above. The level-up dialog
    // stays open on purpose, so that asking for it again is refused.
    EXPECT_TRUE(SpecialOfferHandler::showOfferDialog(scene, Type::XP_MULTIPLIER, true));
    EXPECT_TRUE(SpecialOfferHandler::showOfferDialog(scene, Type::LEVEL_UP_MULTIPLIER, false));
    const struct {
        Type type;
        // The result name followed by the offer's id, or a dash when the table has no offer of
        // that type.
        const char* heard;
    } cases[] = {
        {Type::MYSTERY_GIFT, "NOT_FOUND -"},
        {Type::WIN_MULTIPLIER, "ALREADY_ACTIVE offerWinMultiplier"},  // disabled meanwhile
        {Type::FREE_SPINS_MULTIPLIER, "DISABLED offerFreeSpinsMultiplier"},
        {Type::LEVEL_UP_MULTIPLIER, "ALREADY_SHOWN offerLevelUpMultiplier"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        listener.heard.clear();
        second.heard.clear();
        // The order of the handler's checks shows here: the running offer is disabled too, yet it
        // is reported as already active.
        EXPECT_FALSE(SpecialOfferHandler::showOfferDialog(scene, c.type, true));
        EXPECT_EQ(listener.heard, Lines{c.heard});
        EXPECT_EQ(second.heard, Lines{c.heard});
    }
    ASSERT_EQ(popupsOf<AbstractSpecialOfferDialog>().size(), 2u);
    popupsOf<AbstractSpecialOfferDialog>().back()->removeFromParent(true);  // the level-up dialog

    // The experience dialog goes: its one appearance this session is used up.
    settle();
    listener.heard.clear();
    ASSERT_TRUE(closeDialog());
    settle();
    ASSERT_TRUE(tap("**/btnYes"));  // leave the offer
    settle();
    harness.step();  // the pool frees the dialog
    EXPECT_EQ(listener.heard, Lines{"CANCELLED offerXPMultiplier"});
    listener.heard.clear();
    // The dialog is gone by now, so the refusal comes from the session limit and not from an open
    // dialog.
    EXPECT_FALSE(SpecialOfferHandler::showOfferDialog(scene, Type::XP_MULTIPLIER, true));
    EXPECT_EQ(listener.heard, Lines{"LIMIT_REACHED offerXPMultiplier"});
    SpecialOfferHandler::unregisterListener(&second);
}

TEST_F(SpecialOfferDialogTest, ADialogCountedAsShownIsPostedCountedAndStored) {
    useOffers({Value(row("WinMultiplier")), Value(row("XPMultiplier"))});
    // The last argument says whether this appearance counts. With true an event is posted, the
    // session counter goes up and the state file is written.
    ASSERT_TRUE(SpecialOfferHandler::showOfferDialog(scene, Type::WIN_MULTIPLIER, true));
    EXPECT_EQ(customEvents(), Lines{"WinMultiplier_Gems_Shown=1"});
    EXPECT_EQ(offer("offerWinMultiplier").m_shownThisSession, 1);
    // startTime is 0 because the offer was shown but not started; the activation type is 2 for an
    // offer paid with gems and 3 for a store purchase, as a later test reads.
    EXPECT_EQ(stateFile("offerWinMultiplier"), R"({"startTime":0,"shown":1,"dayIndex":1,"offerActivationType":2})");
    ASSERT_TRUE(SpecialOfferHandler::showOfferDialog(scene, Type::XP_MULTIPLIER, false));
    EXPECT_EQ(customEvents(), Lines{"WinMultiplier_Gems_Shown=1"}) << "the level-up feature counts itself";
    EXPECT_EQ(offer("offerXPMultiplier").m_shownThisSession, 0);
}

TEST_F(SpecialOfferDialogTest, TheOptionsFollowTheSettingsAndAGoneDialogFreesItsType) {
    for (bool ask : {true, false}) {
        // The setting is written before the offers are loaded, since it is read with that load.
        SCOPED_TRACE(ask);
        askAgainOnClose(ask);
        useOffers({Value(row("WinMultiplier"))});
        ASSERT_TRUE(SpecialOfferHandler::showOfferDialog(scene, Type::WIN_MULTIPLIER, false));
        // The setting governs the lowest bit of the options: 7 without the bit of value 1 is 6.
        EXPECT_EQ(dialog()->m_options, ask ? 7 : 6);
        dialog()->removeFromParent(true);
        // The dialog is freed with this step, and until then its type would still count as shown.
        harness.step();
        EXPECT_TRUE(SpecialOfferHandler::showOfferDialog(scene, Type::WIN_MULTIPLIER, false)) << "not ALREADY_SHOWN";
        dialog()->removeFromParent(true);
        harness.step();
    }
    EXPECT_EQ(listener.heard, Lines{}) << "a dialog torn down reports nothing";
}

// --- The dialog base ---------------------------------------------------------------------------------

TEST_F(SpecialOfferDialogTest, CloseAndBackKeyReportCancelledOnceAfterTheHideAnimation) {
    // Without the question a close leads straight to the hide animation and the report.
    askAgainOnClose(false);
    useOffers({Value(row("WinMultiplier"))});
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        listener.heard.clear();
        ASSERT_TRUE(SpecialOfferHandler::showOfferDialog(scene, Type::WIN_MULTIPLIER, false));
        settle();
        if (byBackKey) {
            harness.pressBack();
            // The second press arrives while the dialog is already hiding and must not add a
            // second CANCELLED.
            harness.pressBack();
        } else {
            ASSERT_TRUE(closeDialog());
        }
        // Five frames are fewer than the hide animation takes; the listeners hear the result at
        // its end.
        harness.step(5);
        EXPECT_EQ(listener.heard, Lines{}) << "still hiding";
        settle();
        EXPECT_EQ(listener.heard, Lines{"CANCELLED offerWinMultiplier"});
        EXPECT_EQ(dialog(), nullptr);
        harness.step();
    }
}

TEST_F(SpecialOfferDialogTest, ADialogNeedsAContainer) {
    useOffers({Value(row("WinMultiplier"))});
    // The expected text is the asserted condition as written in the source, with its inner quotes,
    // so rewording that assertion means changing this string.
    expectViolation([&] { SpecialOfferHandler::showOfferDialog(nullptr, Type::WIN_MULTIPLIER, false); },
                    "container != nullptr && \"Container shouldn't be null\"");
}

// --- The limited-time dialogs ------------------------------------------------------------------------

TEST_F(SpecialOfferDialogTest, ExactlyTheGemPriceStartsTheOfferAndConfirmsIt) {
    offertest::HeardOfferEvents heard;
    // Five gems against a price of 5 is the boundary case: the balance may fall to exactly 0.
    dialogWallet->setGems(5);
    useOffers({Value(row("WinMultiplier", "SecondaryCurrency", 3, 30))});
    ASSERT_TRUE(SpecialOfferHandler::showOfferDialog(scene, Type::WIN_MULTIPLIER, false));
    settle();
    EXPECT_EQ(text("**/txtMultiplier"), "x3");
    EXPECT_EQ(text("**/txtTimer"), "30 minutes");
    EXPECT_TRUE(shows("**/btnPurchase/nodeGemContent"));
    EXPECT_EQ(text("**/txtGemAmount"), "5");
    EXPECT_FALSE(shows("**/btnPurchase/nodeVideoContent"));
    ASSERT_TRUE(tap("**/btnPurchase"));
    settle();
    // One payment of 5 gems, followed by the three flags of the wallet call as 1 or 0.
    EXPECT_EQ(dialogWallet->changes, Lines{"gems -5 1 0 1"});
    EXPECT_EQ(dialogWallet->getCurrentGems(), 0);
    // The offer type, the duration in seconds and the multiplier: 30 minutes are 1800 seconds.
    EXPECT_EQ(heard.take(), Lines{"OFFER_START 2 1800 3"});
    EXPECT_EQ(listener.heard, Lines{}) << "started without telling the listeners";
    ASSERT_EQ(popupsOf<OfferSuccessPopup>().size(), 1u);
    EXPECT_NE(text("**/txtTime").find("30"), std::string::npos);
    ASSERT_TRUE(tap("**/btnOK"));
    settle();
    // The listeners hear of the activation once the success popup has been closed, although the
    // offer has been running since the payment.
    EXPECT_EQ(listener.heard, Lines{"ACTIVATED offerWinMultiplier"});
    EXPECT_EQ(SpecialOfferHandler::getWinMultiplier(), 3);
}

TEST_F(SpecialOfferDialogTest, OneGemShortOffersTheShopAndComesBackOrReportsTheShortage) {
    dialogWallet->setGems(4);
    // Here the flag stands for the low-gems popup. With it the player can return to the offer;
    // without it the shortage is reported to the listeners straight away.
    for (bool askAgain : {true, false}) {
        SCOPED_TRACE(askAgain);
        useOffers({Value(row("WinMultiplier"))});
        ASSERT_TRUE(SpecialOfferHandler::showOfferDialog(scene, Type::WIN_MULTIPLIER, false));
        AbstractSpecialOfferDialog* shown = dialog();
        if (!askAgain) {
            // The option is cleared on the open dialog, before the tap that makes it look at the
            // balance.
            shown->m_options &= ~AbstractSpecialOfferDialog::kShowLowGemsPopup;
        }
        settle();
        listener.heard.clear();
        ASSERT_TRUE(tap("**/btnPurchase"));
        settle();
        if (askAgain) {
            ASSERT_EQ(popupsOf<NormalPopup>().size(), 1u) << "the low-gems popup";
            // The count is taken before the back key, so one more appear sound proves that the
            // same dialog came in again rather than never having left.
            const int appear = played(LimitedTimeSpecialOfferDialog::kAppearSound);
            harness.pressBack();
            settle();
            EXPECT_EQ(played(LimitedTimeSpecialOfferDialog::kAppearSound), appear + 1) << "the offer again";
            EXPECT_EQ(dialog(), shown);
            EXPECT_EQ(listener.heard, Lines{});
            // Removed by hand because this round leaves the dialog open, and the next one could
            // not show its own.
            shown->removeFromParent(true);
            harness.step();
        } else {
            EXPECT_EQ(listener.heard, Lines{"NOT_ENOUGH_GEMS offerWinMultiplier"});
        }
    }
    // Neither round may have touched the wallet, as 4 gems do not cover the price of 5.
    EXPECT_EQ(dialogWallet->changes, Lines{});
}

TEST_F(SpecialOfferDialogTest, ClosingAsksAgainGoingBackKeepsTheDialogConfirmingCancels) {
    useOffers({Value(row("WinMultiplier"))});
    ASSERT_TRUE(SpecialOfferHandler::showOfferDialog(scene, Type::WIN_MULTIPLIER, false));
    AbstractSpecialOfferDialog* shown = dialog();
    settle();
    ASSERT_TRUE(closeDialog());
    settle();
    ASSERT_TRUE(tap("**/btnNo"));  // back to the offer
    settle();
    // The same pointer as before: going back brings the hidden dialog out again instead of making
    // a new one.
    EXPECT_EQ(dialog(), shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(listener.heard, Lines{});
    ASSERT_TRUE(closeDialog());
    settle();
    ASSERT_TRUE(tap("**/btnYes"));
    settle();
    EXPECT_EQ(listener.heard, Lines{"CANCELLED offerWinMultiplier"});
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(SpecialOfferDialogTest, AVideoActivatesWhenWatchedCancelsWhenLeftAndFailsWithItsPopup) {
    askAgainOnClose(false);
    offertest::HeardOfferEvents heard;
    // The ads service puts its failure popup on this layer, so it has to be in the scene before a
    // video fails.
    dialogWallet->popupLayer = engine::Layer::create();
    scene->addChild(dialogWallet->popupLayer);
    AdsHandler::getInstance()->initializeAds(wallet);
    // The rounds share one handler, and the one that starts the offer comes last because a running
    // offer refuses its dialog. Without the success popup the dialog reports ACTIVATED but no
    // start is heard.
    const struct {
        const char* what;
        int outcome;  // 0 left early, 1 watched, 2 failed
        bool successPopup;
        Lines reported;
        Lines started;
    } cases[] = {
        {"left early", 0, true, {"CANCELLED offerFreeSpinsMultiplier"}, {}},
        {"watched, no success popup", 1, false, {"ACTIVATED offerFreeSpinsMultiplier"}, {}},
        {"failed", 2, true, {"VIDEO_FAILED offerFreeSpinsMultiplier"}, {}},
        {"watched", 1, true, {"ACTIVATED offerFreeSpinsMultiplier"}, {"OFFER_START 1 1800 3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        listener.heard.clear();
        adfill::reportVideo(true);  // a video shown is gone from the cache
        useOffers({Value(row("FreeSpinsMultiplier", "VideoAd"))});
        ASSERT_TRUE(SpecialOfferHandler::showOfferDialog(scene, Type::FREE_SPINS_MULTIPLIER, false));
        if (!c.successPopup) {
            dialog()->m_options &= ~AbstractSpecialOfferDialog::kShowSuccessPopup;
        }
        settle();
        EXPECT_TRUE(shows("**/btnPurchase/nodeVideoContent"));
        EXPECT_EQ(text("**/txtWatchVideo"), "WATCH VIDEO");
        ASSERT_TRUE(tap("**/btnPurchase"));
        ASSERT_EQ(javaPart->messagesNamed("showVideoAd").size(), 1u);
        // Cleared so that the next round again finds exactly one request for a video.
        javaPart->clear();
        if (c.outcome == 2) {
            videoFails();
            settle();
            EXPECT_EQ(listener.heard, Lines{}) << "the ads-failed popup first";
            ASSERT_NE(dialogWallet->popupLayer->getChildByName(AdsHandler::kAdsFailPopupName), nullptr);
            harness.pressBack();  // the dialog takes no key or touch meanwhile
        } else {
            videoEnds(c.outcome == 1);
        }
        settle();
        // The success popup appears in the round that starts the offer, and ACTIVATED follows when
        // it is closed.
        if (c.started.empty() == false) {
            ASSERT_TRUE(tap("**/btnOK"));  // the success popup
            settle();
        }
        EXPECT_EQ(listener.heard, c.reported);
        Lines starts;
        for (const std::string& line : heard.take()) {
            // A search from the end limited to position 0 is a test for a prefix. It picks the
            // offer starts out of whatever other events were recorded.
            if (line.rfind("OFFER_START", 0) == 0) {
                starts.push_back(line);
            }
        }
        EXPECT_EQ(starts, c.started);
        // Frees the dialog, so that the next round is not refused as already shown.
        harness.step();
        EXPECT_EQ(dialog(), nullptr);
    }
}

TEST_F(SpecialOfferDialogTest, EnteringTheSceneChoosesTheMethodAgain) {
    adfill::reportVideo(true);
    useOffers({Value(row("WinMultiplier", "VideoAd"))});
    // Made directly instead of through the handler, so that the video can disappear between
    // creation and showing. The dialog must then offer the gem price from the row, not a video
    // that cannot play.
    auto* made = WinMultiplierDialog::create(offer("offerWinMultiplier"));
    ASSERT_NE(made, nullptr);
    adfill::reportVideo(false);
    made->showDialog(scene);
    EXPECT_TRUE(shows("**/btnPurchase/nodeGemContent"));
    EXPECT_FALSE(shows("**/btnPurchase/nodeVideoContent"));
}

TEST_F(SpecialOfferDialogTest, EachDialogWritesItsMultiplierItsWay) {
    const struct {
        const char* type;
        Type kind;
        const char* expected;
    } cases[] = {
        {"FreeSpinsMultiplier", Type::FREE_SPINS_MULTIPLIER, "x3"},
        {"WinMultiplier", Type::WIN_MULTIPLIER, "x3"},
        {"XPMultiplier", Type::XP_MULTIPLIER, "3x MORE XP"},
        {"LevelUpMultiplier", Type::LEVEL_UP_MULTIPLIER, "x3 LEVEL-UP BONUS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // 120 minutes are written as whole hours, while the 30 minutes of the earlier test stay
        // minutes.
        useOffers({Value(row(c.type, "SecondaryCurrency", 3, 120))});
        ASSERT_TRUE(SpecialOfferHandler::showOfferDialog(scene, c.kind, false));
        EXPECT_EQ(text("**/txtMultiplier"), c.expected);
        EXPECT_EQ(text("**/txtTimer"), "2 hours");
        dialog()->removeFromParent(true);
        harness.step();
    }
}

TEST_F(SpecialOfferDialogTest, APurchaseShowsTheLoadingLayerAndOnlyItsOwnProductActivates) {
    offertest::HeardOfferEvents heard;
    useOffers({Value(row("WinMultiplier", "IAP"))});
    ASSERT_TRUE(SpecialOfferHandler::showOfferDialog(scene, Type::WIN_MULTIPLIER, false));
    settle();
    EXPECT_TRUE(shows("**/btnPurchase/nodeCurrencyContent"));
    // The price text comes from the product list the fixture delivered, not from the offer's row.
    EXPECT_EQ(text("**/txtPrice"), "$2.99");
    ASSERT_TRUE(tap("**/btnPurchase"));
    auto* limited = dynamic_cast<LimitedTimeSpecialOfferDialog*>(dialog());
    // The layer covers the dialog from the tap until an answer for its own product arrives.
    ASSERT_NE(limited->getLoadingLayer(), nullptr);
    ASSERT_EQ(sent("purchaseProduct").size(), 1u);
    EXPECT_EQ(sent("purchaseProduct")[0].params.asValueMap().at("productID").asString(), kOfferProduct);
    harness.pressBack();
    settle();
    EXPECT_EQ(dialog(), limited) << "the back key is the loading layer's";

    // A pending purchase of coins ends meanwhile: not this offer's.
    storetest::javaAnswers("onSuccess", storetest::purchaseAnswer("com.vividoza.slots.gems50", "o-1"));
    harness.step();
    EXPECT_NE(limited->getLoadingLayer(), nullptr);
    storetest::javaAnswers("onSuccess", storetest::purchaseAnswer(kOfferProduct, "o-2"));
    harness.step();
    EXPECT_EQ(limited->getLoadingLayer(), nullptr);
    settle();
    EXPECT_EQ(heard.take(), Lines{"OFFER_START 2 1800 3"});
    // The coin purchase o-1 stays in the pending file for whoever handles that product; the dialog
    // finishes o-2 alone.
    EXPECT_EQ(storetest::orderIdsIn(storetest::pendingFile()), Lines{"o-1"}) << "only the offer's purchase completes";
    // The fixture's record of completed products has the offer's product once.
    EXPECT_EQ(done, Lines{kOfferProduct});
    ASSERT_TRUE(tap("**/btnOK"));
    settle();
    EXPECT_EQ(listener.heard, Lines{"ACTIVATED offerWinMultiplier"});
}

TEST_F(SpecialOfferDialogTest, AFailedPurchaseShowsItsPopupAndACancelledOneKeepsTheDialog) {
    useOffers({Value(row("WinMultiplier", "IAP"))});
    ASSERT_TRUE(SpecialOfferHandler::showOfferDialog(scene, Type::WIN_MULTIPLIER, false));
    settle();
    auto* limited = dynamic_cast<LimitedTimeSpecialOfferDialog*>(dialog());
    ASSERT_TRUE(tap("**/btnPurchase"));
    // The failure names the product, which ties it to the purchase this dialog is waiting for.
    storetest::javaAnswers("onFailure", Value(ValueMap{{"purchasedID", Value(kOfferProduct)},
                                                       {"message", Value("declined")}}));
    harness.step();
    EXPECT_EQ(limited->getLoadingLayer(), nullptr);
    settle();
    EXPECT_EQ(popupsOf<NormalPopup>().size(), 1u) << "the shop-failed popup";
    ASSERT_TRUE(tap("**/btnOK"));
    settle();
    // The dialog is still open after the failure and takes a second attempt, which the player then
    // cancels.
    ASSERT_TRUE(tap("**/btnPurchase"));
    storetest::javaAnswers("onCanceled", Value(ValueMap{{"purchasedID", Value(kOfferProduct)}}));
    harness.step();
    settle();
    EXPECT_EQ(limited->getLoadingLayer(), nullptr);
    EXPECT_EQ(dialog(), limited);
    // Neither failure nor cancelling ends the dialog, so the listeners have nothing to hear.
    EXPECT_EQ(listener.heard, Lines{});
    EXPECT_FALSE(SpecialOfferHandler::isOfferActive(Type::WIN_MULTIPLIER));
}

// --- The purchase start ------------------------------------------------------------------------------

TEST_F(SpecialOfferDialogTest, ABoughtItemStartsItsOfferAndConfirmsItOnceTheRestWaitsForNothing) {
    offertest::HeardOfferEvents heard;
    useOffers({Value(row("WinMultiplier", "IAP", 3, 30))});
    // Counts the calls of the finishing callback and hides the fixture's list of the same name
    // within this test.
    int done = 0;
    // The item belongs to no loaded offer, so the callback runs at once and nothing starts. A
    // caller waiting for it can go on.
    SpecialOfferHandler::startOfferByPendingIAPItemObjectId(scene, "coinsPackSmall", [&] { ++done; });
    EXPECT_EQ(done, 1) << "perhaps the wheel's";
    EXPECT_EQ(heard.take(), Lines{});

    SpecialOfferHandler::startOfferByPendingIAPItemObjectId(scene, kOfferItem, [&] { ++done; });
    EXPECT_EQ(heard.take(), Lines{"OFFER_START 2 1800 3"});
    EXPECT_EQ(customEvents(), Lines{"WinMultiplier_IAP_Activated=1"});
    // The start time is the clock's current second, and shown stays 0 because the offer was
    // started without a dialog.
    EXPECT_EQ(stateFile("offerWinMultiplier"), R"({"startTime":1700000000,"shown":0,"dayIndex":1,"offerActivationType":3})");
    settle();
    EXPECT_EQ(done, 1) << "until the success popup closes";
    ASSERT_TRUE(tap("**/btnOK"));
    settle();
    EXPECT_EQ(done, 2);
}

TEST_F(SpecialOfferDialogTest, AnItemDeliveredWhileItsOfferRunsStartsItAgainFromNow) {
    offertest::HeardOfferEvents heard;
    offertables::writeState("offerWinMultiplier", 1700000000 - 25 * 60);
    useOffers({Value(row("WinMultiplier", "IAP", 3, 30))});
    // 25 of the 30 minutes have passed, which leaves 5 minutes or 300 seconds.
    ASSERT_EQ(SpecialOfferHandler::getOfferTimeLeft(Type::WIN_MULTIPLIER), 300);
    int done = 0;
    SpecialOfferHandler::startOfferByPendingIAPItemObjectId(scene, kOfferItem, [&] { ++done; });
    EXPECT_EQ(heard.take(), Lines{"OFFER_START 2 1800 3"});
    // The full 1800 seconds again, not 300 added to them: a new start replaces the running one.
    EXPECT_EQ(SpecialOfferHandler::getOfferTimeLeft(Type::WIN_MULTIPLIER), 1800);
    EXPECT_EQ(listener.heard, Lines{}) << "no FINISHED in between";
    settle();
    ASSERT_TRUE(tap("**/btnOK"));
    settle();
    EXPECT_EQ(done, 1);
}

TEST_F(SpecialOfferDialogTest, AnOfferStartedWhileItsDialogWaitedForThePurchaseStartsAgain) {
    offertest::HeardOfferEvents heard;
    useOffers({Value(row("WinMultiplier", "IAP"))});
    ASSERT_TRUE(SpecialOfferHandler::showOfferDialog(scene, Type::WIN_MULTIPLIER, false));
    settle();
    ASSERT_TRUE(tap("**/btnPurchase"));
    // An earlier purchase of the item is delivered meanwhile: the offer runs.
    SpecialOfferHandler::startOfferByPendingIAPItemObjectId(scene, kOfferItem, [] {});
    EXPECT_EQ(heard.take(), Lines{"OFFER_START 2 1800 3"});
    harness.advanceClock(600);
    // 1800 seconds less the 600 the clock was moved on.
    EXPECT_EQ(SpecialOfferHandler::getOfferTimeLeft(Type::WIN_MULTIPLIER), 1200);
    storetest::javaAnswers("onSuccess", storetest::purchaseAnswer(kOfferProduct, "o-1"));
    harness.step();
    settle();
    EXPECT_EQ(heard.take(), Lines{"OFFER_START 2 1800 3"}) << "the paid time counts from now";
    // The 41 frames stepped since the answer are less than a second, so the whole seconds left can
    // have dropped by one at most.
    EXPECT_GE(SpecialOfferHandler::getOfferTimeLeft(Type::WIN_MULTIPLIER), 1799);
    EXPECT_TRUE(storetest::pendingFile().empty());
    // ACTIVATED comes with closing the success popup, and no OK is tapped here.
    EXPECT_EQ(listener.heard, Lines{});
}

}  // namespace
