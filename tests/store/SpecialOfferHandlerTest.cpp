/*
 * Drives the static interface of SpecialOfferHandler against offer tables built in each test, and
 * watches four outlets: the query results, the listener's lines, the engine and analytics events,
 * and the JSON state file of each offer. Most tests load rows with useOffers or runOffer, act on
 * the handler, move the harness clock and compare what came out, in exact order. The handler is a
 * singleton, so state passes between calls within a test, and restart or destroyInstance marks
 * where only the files carry on. Later tests turn to the tables themselves: shipped, cached and
 * remote ones follow different rules when a row is bad.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/AdFill.h"
#include "SpecialOfferTestSupport.h"
#include "commonui/CommonModule.h"
#include "core/EventNames.h"
#include "engine/testing/Harness.h"
#include "store/SpecialOffer/SpecialOfferButton/SpecialOfferButtonManager.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::testing::expectViolation;
using Method = SpecialOfferActivationMethod;
using offertables::offerRow;
using offertables::useOffers;
using Lines = std::vector<std::string>;

// The table delivers its answer to the handler as the backend client does.
iParseHandler* backendReceiver() { return (iParseHandler*)SpecialOfferHandler::getInstance(); }

// Every test starts with the fixture's listener registered, so listener.heard holds the full
// history of a test. It is not cleared by reading, unlike the lines fetched with heard.take().
class SpecialOfferHandlerTest : public offertest::SpecialOfferTest {
protected:
    // The install time is asked for first so that the install falls at the start of the test. The
    // state files expected below rely on this, since they all carry dayIndex 1.
    SpecialOfferHandlerTest() {
        CommonModule::getGameInstallTime();
        SpecialOfferHandler::registerListener(&listener);
    }
    // The item id is not optional here: the parser refuses a row whose method is IAP when it names
    // no store item.
    static ValueMap storeOffer(const std::string& type, const std::string& item, int multiplier, int minutes) {
        ValueMap row = offerRow(type, multiplier, minutes, "IAP");
        row["IapItemObjectID"] = Value(item);
        return row;
    }
    // A limit of 0 blocks the offer and -1 means no limit, so limited(row, 3, 1) allows three
    // appearances a day but one in a session. The row is taken by value, which leaves the caller's
    // row as it was.
    static ValueMap limited(ValueMap row, int perDay, int perSession) {
        row["limit_per_day"] = Value(perDay);
        row["limit_per_session"] = Value(perSession);
        return row;
    }
};

// The table holds an experience offer only, so each query about the win kind has to cope with a
// missing record. Factors fall back to 1, which leaves a multiplied win unchanged, and times to 0.
// Counting or posting an appearance is silently dropped. Only the dialog request is reported, with
// a dash where the other refusals carry the offer's id.
TEST_F(SpecialOfferHandlerTest, WithoutAnOfferOfTheKindTheQueriesAnswerNeutrally) {
    useOffers({Value(offerRow("XPMultiplier", 2, 10))});
    constexpr SpecialOfferType kWin = SpecialOfferType::WIN_MULTIPLIER;
    EXPECT_EQ(SpecialOfferHandler::getWinMultiplier(), 1);
    EXPECT_FALSE(SpecialOfferHandler::isOfferActive(kWin));
    EXPECT_FALSE(SpecialOfferHandler::isOfferEnabled(kWin));
    EXPECT_FALSE(SpecialOfferHandler::checkOfferLimits(kWin));
    EXPECT_EQ(SpecialOfferHandler::getOfferTimeLeft(kWin), 0);
    EXPECT_EQ(SpecialOfferHandler::getMultiplier(kWin), 1);
    EXPECT_EQ(SpecialOfferHandler::getOfferActivationMethodByType(kWin), Method::NONE);
    EXPECT_FALSE(SpecialOfferHandler::finishOffer(kWin));
    SpecialOfferHandler::updateOfferLimitsBy(kWin, 1);
    SpecialOfferHandler::postOfferAppearanceEvent(kWin, Method::VIDEO_AD);
    EXPECT_EQ(customEvents(), Lines{});
    EXPECT_FALSE(SpecialOfferHandler::showOfferDialog(nullptr, kWin, true));
    EXPECT_EQ(listener.heard, Lines{"NOT_FOUND -"});
}

// Two ways of asking for a factor differ here. getMultiplier gives the configured value even for
// an idle offer, 3 and 5 below, while getXpMultiplier gives 1 until the experience offer runs.
// Code that scales a reward by getMultiplier must therefore check for itself whether the offer is
// active.
TEST_F(SpecialOfferHandlerTest, TheLevelUpFactorHoldsWhileItsOfferDoesNotRunAndTheOthersOnlyWhileTheyRun) {
    offertables::runOffer("FreeSpinsMultiplier", 300, 4, {Value(offerRow("LevelUpMultiplier", 3, 10)),
                                                          Value(offerRow("XPMultiplier", 5, 10))});
    EXPECT_EQ(SpecialOfferHandler::getMultiplier(SpecialOfferType::LEVEL_UP_MULTIPLIER), 3);
    EXPECT_EQ(SpecialOfferHandler::getMultiplier(SpecialOfferType::XP_MULTIPLIER), 5);
    EXPECT_EQ(SpecialOfferHandler::getXpMultiplier(), 1);
    // An idle offer reports its full length, 10 minutes as 600 seconds, so a time left above 0
    // does not mean that the offer runs.
    EXPECT_EQ(SpecialOfferHandler::getOfferTimeLeft(SpecialOfferType::XP_MULTIPLIER), 600);
    EXPECT_EQ(SpecialOfferHandler::getFreeSpinMultiplier(), 4);
    EXPECT_EQ(SpecialOfferHandler::getOfferTimeLeft(SpecialOfferType::FREE_SPINS_MULTIPLIER), 300);
    EXPECT_TRUE(SpecialOfferHandler::isOfferActive(SpecialOfferType::FREE_SPINS_MULTIPLIER));
}

// Both counters must leave room for another appearance. The day's count is kept in the state file
// and the session's in memory, which is why the session event can clear one without the other.
TEST_F(SpecialOfferHandlerTest, TheLimitsCountAppearancesForTheDayAndTheSession) {
    SpecialOfferHandler::initialize(wallet);
    useOffers({Value(limited(offerRow("XPMultiplier"), 0, -1)), Value(limited(offerRow("WinMultiplier"), -1, -1)),
               Value(limited(offerRow("FreeSpinsMultiplier"), 3, 1))});
    EXPECT_FALSE(SpecialOfferHandler::checkOfferLimits(SpecialOfferType::XP_MULTIPLIER)) << "0 a day: never";
    // Three rounds add six appearances in total, and the offer with -1 for both limits is still
    // allowed before each of them.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(SpecialOfferHandler::checkOfferLimits(SpecialOfferType::WIN_MULTIPLIER));
        SpecialOfferHandler::updateOfferLimitsBy(SpecialOfferType::WIN_MULTIPLIER, 2);
    }
    EXPECT_TRUE(SpecialOfferHandler::checkOfferLimits(SpecialOfferType::FREE_SPINS_MULTIPLIER));
    // One appearance uses up the session limit of 1 while two of the three for the day remain, so
    // the refusal that follows comes from the session alone.
    SpecialOfferHandler::updateOfferLimitsBy(SpecialOfferType::FREE_SPINS_MULTIPLIER, 1);
    EXPECT_FALSE(SpecialOfferHandler::checkOfferLimits(SpecialOfferType::FREE_SPINS_MULTIPLIER)) << "one a session";
    // Counting an appearance saves the record at once, without a separate save call. The start
    // time 0 marks an offer that is not running, and activation type 1 is the video.
    EXPECT_EQ(stateFile("offerFreeSpinsMultiplier"), R"({"startTime":0,"shown":1,"dayIndex":1,"offerActivationType":1})");

    // A new session: the day's count stays, the session's starts again.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        EventNames::SPECIAL_OFFER_SESSION_STARTED_EVENT);
    // The day's count of 1 is below 3 and the session's is back to 0, so the offer may appear
    // again.
    EXPECT_TRUE(SpecialOfferHandler::checkOfferLimits(SpecialOfferType::FREE_SPINS_MULTIPLIER));
    EXPECT_EQ(offer("offerFreeSpinsMultiplier").m_shownToday, 1);
    EXPECT_EQ(offer("offerFreeSpinsMultiplier").m_shownThisSession, 0);
}

// The method in the table is a preference, and the one in use is settled by the player, the video
// and the store. IAP holds only if the named item exists and is a special-offer item; otherwise
// the offer falls back to the video. The video in turn needs a player who is not paying and a
// loaded video, and gives way to gems. Gems have no condition, so the chain always ends there.
TEST_F(SpecialOfferHandlerTest, TheActivationMethodFollowsThePlayerTheVideoAndTheStore) {
    SpecialOfferHandler::initialize(wallet);
    startStore();
    // Every catalogue product is on sale, so every catalogue item is available.
    ValueVector products;
    for (const ShopItemModel& item : shop()->getShopItems()) {
        products.push_back(storetest::productEntry(item.m_productId, 0.99f));
    }
    storetest::javaAnswers("onProductRequestSuccess", storetest::productList(products));
    const ValueMap rows[] = {
        storeOffer("WinMultiplier", "specialOfferPack", 2, 10),    // a special-offer item
        storeOffer("XPMultiplier", "noSuchItem", 2, 10),           // missing
        storeOffer("FreeSpinsMultiplier", "coinsPackSmall", 2, 10),  // coins, not a special offer
        offerRow("LevelUpMultiplier", 2, 10, "SecondaryCurrency"),
        offerRow("MysteryGift", 2, 10, "VideoAd"),
    };
    useOffers(ValueVector(std::begin(rows), std::end(rows)));
    constexpr Method IAP = Method::IAP, GEMS = Method::SECONDARY_CURRENCY, VIDEO = Method::VIDEO_AD;
    const struct {
        bool paying;
        bool videoLoaded;
        Method win, xp, freeSpins, levelUp, gift;
    } cases[] = {
        {false, true, IAP, VIDEO, VIDEO, GEMS, VIDEO},
        {false, false, IAP, GEMS, GEMS, GEMS, GEMS},
        {true, true, IAP, GEMS, GEMS, GEMS, GEMS},
        {true, false, IAP, GEMS, GEMS, GEMS, GEMS},
    };
    // The table is loaded once and only the wallet and the video change between cases, so the
    // method has to be worked out anew on each query. A method kept from load time would pass the
    // first case and fail the second, where XP moves from the video to gems.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.paying ? "paying" : "not paying") + (c.videoLoaded ? ", video" : ", no video"));
        wallet->paying = c.paying;
        adfill::reportVideo(c.videoLoaded);
        const std::pair<SpecialOfferType, Method> expected[] = {{SpecialOfferType::WIN_MULTIPLIER, c.win},
                                                                {SpecialOfferType::XP_MULTIPLIER, c.xp},
                                                                {SpecialOfferType::FREE_SPINS_MULTIPLIER, c.freeSpins},
                                                                {SpecialOfferType::LEVEL_UP_MULTIPLIER, c.levelUp},
                                                                {SpecialOfferType::MYSTERY_GIFT, c.gift}};
        for (const auto& [type, method] : expected) {
            EXPECT_EQ(SpecialOfferHandler::getOfferActivationMethodByType(type), method) << static_cast<int>(type);
            EXPECT_EQ(SpecialOfferHandler::isSpecialOfferActivationMethodVideoAd(type), method == VIDEO);
        }
    }
}

// An event name is put together from the row's Type text in its own spelling, the method and the
// action. The method argument is ignored: IAP is passed for the gift, but the event says VideoAd,
// the offer's current method. SECONDARY_CURRENCY is written as Gems. Changing the case of a Type
// text in the table would therefore rename its events.
TEST_F(SpecialOfferHandlerTest, AnalyticsEventsAreNamedByTheTypeTextAndTheCurrentMethod) {
    ValueMap gift = offerRow("MysteryGift");
    gift["Type"] = Value("mysteryGift");
    useOffers({Value(gift), Value(offerRow("XPMultiplier", 2, 10, "SecondaryCurrency"))});
    SpecialOfferHandler::postOfferAppearanceEvent(SpecialOfferType::MYSTERY_GIFT, Method::IAP);  // not read
    SpecialOfferHandler::postOfferActivationEvent(SpecialOfferType::XP_MULTIPLIER, Method::VIDEO_AD);
    EXPECT_EQ(customEvents(), (Lines{"mysteryGift_VideoAd_Shown=1", "XPMultiplier_Gems_Activated=1"}));
}

// Follows a bought offer of 2 minutes through its whole life, then a second one that is ended by
// hand. One check serves all offers: it starts with the first running offer, ticks for idle ones
// too, and stops when none is running.
TEST_F(SpecialOfferHandlerTest, AStartedOfferTicksEverySecondForEveryOfferAndEndsOnItsTime) {
    offertest::HeardOfferEvents heard;
    SpecialOfferHandler::initialize(wallet);
    useOffers({Value(storeOffer("WinMultiplier", "specialOfferPack", 3, 2)), Value(offerRow("XPMultiplier", 2, 10)),
               Value(offerRow("MysteryGift"))});
    int done = 0;
    SpecialOfferHandler::startOfferByPendingIAPItemObjectId(nullptr, "specialOfferPack", [&] { ++done; });
    // The callback has already run when the call returns, with no frame stepped in between.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(heard.take(), Lines{"OFFER_START 2 120 3"});
    EXPECT_EQ(customEvents(), Lines{"WinMultiplier_IAP_Activated=1"});
    // The start time is the test clock in seconds and type 3 is IAP. The shown count stays 0,
    // because starting a bought offer does not count as an appearance.
    EXPECT_EQ(stateFile("offerWinMultiplier"), R"({"startTime":1700000000,"shown":0,"dayIndex":1,"offerActivationType":3})");
    EXPECT_EQ(SpecialOfferHandler::getWinMultiplier(), 3);
    EXPECT_EQ(listener.heard, Lines{}) << "a bought offer starts without telling the listeners";

    // The check is due once a second, which is 60 frames here: 59 frames bring nothing and the
    // next one brings the first round of ticks.
    harness.step(59);
    EXPECT_EQ(heard.take(), Lines{});
    harness.step(1);
    // In key order: the gift, the win offer and the idle experience offer.
    EXPECT_EQ(heard.take(), (Lines{"OFFER_TIMER_TICK 5 0 0", "OFFER_TIMER_TICK 2 119 0", "OFFER_TIMER_TICK 3 600 0"}));
    harness.stepSeconds(118);
    // Three offers tick in each of the 118 seconds. With the first round that makes 119 seconds
    // gone, so the offer has one second left.
    EXPECT_EQ(heard.lines.size(), 3u * 118);
    heard.take();
    harness.stepSeconds(1);
    // The end comes before the tick of the same offer within one round. By then the record is idle
    // again, so both lines show the full 120 seconds rather than 0, and a receiver cannot
    // recognise the end by a tick that reaches 0.
    EXPECT_EQ(heard.take(), (Lines{"OFFER_TIMER_TICK 5 0 0", "OFFER_END 2 120 0", "OFFER_TIMER_TICK 2 120 0",
                                   "OFFER_TIMER_TICK 3 600 0"}));
    EXPECT_EQ(listener.heard, Lines{"FINISHED offerWinMultiplier"});
    EXPECT_EQ(SpecialOfferHandler::getWinMultiplier(), 1);
    harness.stepSeconds(5);
    EXPECT_EQ(heard.take(), Lines{}) << "the check stops with the last running offer";

    // The same item can start its offer again after it has ended, with the full 120 seconds, and
    // the stopped check takes up its work again.
    SpecialOfferHandler::startOfferByPendingIAPItemObjectId(nullptr, "specialOfferPack", [&] { ++done; });
    harness.stepSeconds(1);
    EXPECT_EQ(heard.take(), (Lines{"OFFER_START 2 120 3", "OFFER_TIMER_TICK 5 0 0", "OFFER_TIMER_TICK 2 119 0",
                                   "OFFER_TIMER_TICK 3 600 0"}));
    // Ending by hand sends the end event at once instead of waiting for the next check. As no
    // other offer runs, the ticks stop as well.
    EXPECT_TRUE(SpecialOfferHandler::finishOffer(SpecialOfferType::WIN_MULTIPLIER));
    EXPECT_EQ(heard.take(), Lines{"OFFER_END 2 120 0"});
    harness.stepSeconds(2);
    EXPECT_EQ(heard.take(), Lines{});
}

// The completion callback runs once even though nothing was started, so a caller that waits for it
// can always go on. The running win offer keeps its 100 seconds.
TEST_F(SpecialOfferHandlerTest, AnItemNoOfferNamesOrARunningOfferStartsNothing) {
    offertest::HeardOfferEvents heard;
    offertables::runOffer("WinMultiplier", 100, 2);
    int done = 0;
    SpecialOfferHandler::startOfferByPendingIAPItemObjectId(nullptr, "coinsPackSmall", [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(heard.take(), Lines{});
    EXPECT_EQ(SpecialOfferHandler::getOfferTimeLeft(SpecialOfferType::WIN_MULTIPLIER), 100);
}

// Covers a saved start one hour back for an offer of 30 minutes. Nothing expires while the table
// is loaded; the end is left to the regular check, so the listeners and events report it as they
// would any other.
TEST_F(SpecialOfferHandlerTest, AnOfferThatRanOutWhileTheAppWasClosedEndsAtTheFirstCheck) {
    offertest::HeardOfferEvents heard;
    // The state is written before the offers are loaded, so that the saved start is there to be
    // restored.
    offertables::writeState("offerWinMultiplier", 1700000000 - 3600);
    offertables::useOffers({Value(offerRow("WinMultiplier", 2, 30))});
    // Being active depends on the start time alone and not on the time left. Until the first check
    // the offer counts as active with 1800 - 3600 = -1800 seconds, so code that shows the time has
    // to expect negative values.
    EXPECT_TRUE(SpecialOfferHandler::isOfferActive(SpecialOfferType::WIN_MULTIPLIER));
    EXPECT_EQ(SpecialOfferHandler::getOfferTimeLeft(SpecialOfferType::WIN_MULTIPLIER), -1800);
    harness.step(59);
    EXPECT_EQ(heard.take(), Lines{});
    harness.step(1);
    EXPECT_EQ(heard.take(), (Lines{"OFFER_END 2 1800 0", "OFFER_TIMER_TICK 2 1800 0"}));
    EXPECT_EQ(listener.heard, Lines{"FINISHED offerWinMultiplier"});
    // Ending the offer clears the saved start time, so the next launch does not end it a second
    // time.
    EXPECT_EQ(stateFile("offerWinMultiplier"), R"({"startTime":0,"shown":0,"dayIndex":1,"offerActivationType":1})");
}

// The time left is measured from the saved start against the clock, not counted down in memory:
// 120 - 30 = 90 seconds after the restart. The method comes back too, and with it the factor of 3.
TEST_F(SpecialOfferHandlerTest, ARestartInTheMiddleOfAnOfferKeepsItRunning) {
    SpecialOfferHandler::initialize(wallet);
    useOffers({Value(storeOffer("WinMultiplier", "specialOfferPack", 3, 2))});
    SpecialOfferHandler::startOfferByPendingIAPItemObjectId(nullptr, "specialOfferPack", [] {});
    harness.stepSeconds(30);
    restart();
    EXPECT_TRUE(SpecialOfferHandler::isOfferActive(SpecialOfferType::WIN_MULTIPLIER));
    EXPECT_EQ(SpecialOfferHandler::getOfferTimeLeft(SpecialOfferType::WIN_MULTIPLIER), 90);
    EXPECT_EQ(offer("offerWinMultiplier").m_activationMethod, Method::IAP);
    EXPECT_EQ(SpecialOfferHandler::getWinMultiplier(), 3);
}

// No table is set up here, so the handler reads the shipped ones. They must hold one enabled offer
// for each of the five kinds and no offer that is already running.
TEST_F(SpecialOfferHandlerTest, TheShippedTablesConfigureEveryKind) {
    SpecialOfferHandler::initialize(wallet);
    const auto& offers = handler()->getOffers();
    ASSERT_EQ(offers.size(), 5u);
    for (SpecialOfferType type : {SpecialOfferType::FREE_SPINS_MULTIPLIER, SpecialOfferType::WIN_MULTIPLIER,
                                  SpecialOfferType::XP_MULTIPLIER, SpecialOfferType::LEVEL_UP_MULTIPLIER,
                                  SpecialOfferType::MYSTERY_GIFT}) {
        EXPECT_TRUE(SpecialOfferHandler::isOfferEnabled(type)) << static_cast<int>(type);
        EXPECT_FALSE(SpecialOfferHandler::isOfferActive(type));
    }
    EXPECT_TRUE(handler()->getSettings().m_showCancellationPopup);
}

// An empty cached table is a valid answer that means no offers at all. It must not be mistaken for
// a missing cache, or offers that were withdrawn would return from the shipped table.
TEST_F(SpecialOfferHandlerTest, ACachedEmptyTableLeavesNoOffersAndTheShippedOneUnread) {
    useOffers({});
    SpecialOfferHandler::initialize(wallet);
    EXPECT_TRUE(handler()->getOffers().empty());
}

// A cache is data from outside, so a broken one must not stop the launch. Each of the three tables
// breaks a rule on its own, and each is replaced by its shipped counterpart independently.
TEST_F(SpecialOfferHandlerTest, ACacheBreakingARuleIsSetAsideAndTheShippedTablesRead) {
    // Two win offers in the cache used to stop every later start.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The second row needs an id of its own. A row that repeats an id is quietly skipped, and only
    // two ids of the same kind break the rule.
    ValueMap secondWin = offerRow("WinMultiplier");
    secondWin["objectId"] = Value("secondWin");
    files->createDirectory(files->getWritablePath() + SpecialOfferModelDumper::kFolder);
    files->writeValueMap(ValueMap{{"results", Value(ValueVector{Value(offerRow("WinMultiplier")), Value(secondWin)})}},
                         cachePath("SpecialOffer"));
    // The cached value is false and the shipped one true, so the check on the setting below can
    // tell which table was read. The fault in this cache is that it has two rows where exactly one
    // is allowed.
    const ValueMap setting{{"objectId", Value("s")}, {"ShowCancellationPopup", Value(false)}};
    files->writeValueMap(ValueMap{{"results", Value(ValueVector{Value(setting), Value(setting)})}},
                         cachePath("SpecialOfferSettings"));
    files->writeValueMap(ValueMap{{"results", Value(ValueVector{Value(ValueMap{}), Value(ValueMap{})})}},
                         cachePath("SpecialOfferButton"));
    SpecialOfferHandler::initialize(wallet);
    EXPECT_EQ(handler()->getOffers().size(), 5u) << "the shipped offers";
    EXPECT_EQ(handler()->getOffers().count("secondWin"), 0u);
    EXPECT_TRUE(handler()->getSettings().m_showCancellationPopup) << "the shipped settings";
    for (const char* table : {"SpecialOffer", "SpecialOfferSettings", "SpecialOfferButton"}) {
        // The broken file is renamed rather than deleted. The next launch finds no cache and goes
        // straight to the shipped table, while the content stays available under the .bad name.
        EXPECT_FALSE(files->fileExists(cachePath(table))) << table;
        EXPECT_TRUE(files->fileExists(cachePath(table) + ".bad")) << table;
    }
    restart();
    EXPECT_EQ(handler()->getOffers().size(), 5u);
}

// A table from the backend is checked before it is written, and the running offers are left alone.
// Changing them in place could alter an offer while it is being shown or is running.
TEST_F(SpecialOfferHandlerTest, ARemoteTableIsCachedForTheNextStartOnlyWhenItKeepsTheRules) {
    SpecialOfferHandler::initialize(wallet);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    ValueMap secondWin = offerRow("WinMultiplier");
    secondWin["objectId"] = Value("secondWin");
    const Value badOffers(ValueMap{{"results", Value(ValueVector{Value(offerRow("WinMultiplier")), Value(secondWin)})}});
    const Value badSettings(ValueMap{{"results", Value(ValueVector{})}});
    const Value badButton(ValueMap{{"results", Value(ValueVector{Value(ValueMap{}), Value(ValueMap{})})}});
    // Unlike a broken shipped table, a broken answer raises no violation: the table is dropped and
    // the game goes on.
    backendReceiver()->parseDataRetrievedSuccess("SpecialOffer", badOffers);
    backendReceiver()->parseDataRetrievedSuccess("SpecialOfferSettings", badSettings);
    ((iParseHandler*)handler()->getButtonManager())->parseDataRetrievedSuccess("SpecialOfferButton", badButton);
    for (const char* table : {"SpecialOffer", "SpecialOfferSettings", "SpecialOfferButton"}) {
        EXPECT_FALSE(files->fileExists(cachePath(table))) << table;
    }

    // This answer has a single offer with factor 6. The handler keeps its five offers until
    // restart, after which the count of 1 and the factor show that the cached table was read.
    const Value good(ValueMap{{"results", Value(ValueVector{Value(offerRow("XPMultiplier", 6, 10))})}});
    backendReceiver()->parseDataRetrievedSuccess("SpecialOffer", good);
    backendReceiver()->parseDataRetrievedFailed(R"({"error":"0","tag":"SpecialOfferSettings"})");
    EXPECT_TRUE(files->fileExists(cachePath("SpecialOffer")));
    EXPECT_EQ(handler()->getOffers().size(), 5u) << "nothing changes until the next start";
    restart();
    ASSERT_EQ(handler()->getOffers().size(), 1u);
    EXPECT_EQ(SpecialOfferHandler::getMultiplier(SpecialOfferType::XP_MULTIPLIER), 6);
}

// The same duplicate that is tolerated in a cache stops the start when it sits in the shipped
// table, since there is nothing further to fall back on.
TEST_F(SpecialOfferHandlerTest, OurOwnShippedTableKeepsItsAssertions) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath() + "shipped/";
    files->createDirectory(folder);
    ValueMap secondWin = offerRow("WinMultiplier");
    secondWin["objectId"] = Value("secondWin");
    files->writeValueMap(ValueMap{{"results", Value(ValueVector{Value(offerRow("WinMultiplier")), Value(secondWin)})}},
                         folder + "SpecialOffer.plist");
    // The folder is put in front of the other search paths, so its SpecialOffer.plist is found
    // before the real one.
    files->addSearchPath(folder, true);
    expectViolation([&] { SpecialOfferHandler::initialize(wallet); },
                    "Offer with the same type already exists!! Should be unique");
}

// Sets up one offer for each reason of refusal: the gift is absent, the win offer runs, the free
// spins are disabled and the experience offer has used its limit. The listener's lines follow the
// order of the loop below.
TEST_F(SpecialOfferHandlerTest, TheRefusedDialogTellsTheListenersWhy) {
    offertables::runOffer("WinMultiplier", 100, 2,
                          {Value(limited(offerRow("XPMultiplier"), 1, -1)), [] {
                               ValueMap off = offerRow("FreeSpinsMultiplier");
                               off["IsEnabled"] = Value(false);
                               return Value(off);
                           }()});
    // One appearance exhausts the limit of 1 a day. The session limit is -1, so the refusal can
    // come only from the day's count.
    SpecialOfferHandler::updateOfferLimitsBy(SpecialOfferType::XP_MULTIPLIER, 1);
    for (SpecialOfferType type : {SpecialOfferType::MYSTERY_GIFT, SpecialOfferType::WIN_MULTIPLIER,
                                  SpecialOfferType::FREE_SPINS_MULTIPLIER, SpecialOfferType::XP_MULTIPLIER}) {
        EXPECT_FALSE(SpecialOfferHandler::showOfferDialog(nullptr, type, true));
    }
    EXPECT_EQ(listener.heard, (Lines{"NOT_FOUND -", "ALREADY_ACTIVE offerWinMultiplier",
                                     "DISABLED offerFreeSpinsMultiplier", "LIMIT_REACHED offerXPMultiplier"}));
}

// Destroying the handler must take back its timer and its event listeners, or they would call into
// a deleted object. It is not the same as ending the offer: the saved start stays, so the offer
// can go on later.
TEST_F(SpecialOfferHandlerTest, DestroyingTheHandlerEndsItsCheckAndItsListeningAndKeepsTheFiles) {
    // The handler made by the fixture goes first, so that the baseline counts the registrations of
    // everything but the handler. The fixture's listener goes with it and has to be registered
    // again below.
    SpecialOfferHandler::destroyInstance();
    const engine::testing::Registrations without = harness.registrations();
    offertables::runOffer("WinMultiplier", 100, 2);
    SpecialOfferHandler::registerListener(&listener);
    // Without this check the comparison after the destruction would also pass if the handler had
    // never started a timer.
    ASSERT_GT(harness.registrations().timers, without.timers);
    const std::string before = stateFile("offerWinMultiplier");
    SpecialOfferHandler::destroyInstance();
    EXPECT_EQ(harness.registrations().describe(), without.describe());
    EXPECT_EQ(stateFile("offerWinMultiplier"), before);
    EXPECT_FALSE(SpecialOfferHandler::isListenerRegistered(&listener)) << "a new handler starts without listeners";
    // The file still holds a running offer, but these queries reach a new handler that has not
    // loaded any offers yet.
    EXPECT_FALSE(SpecialOfferHandler::isOfferActive(SpecialOfferType::WIN_MULTIPLIER));
}

}  // namespace
