/*
 * Drives the bonus wheel through its static handler, from start-up over cached tables to spin,
 * payout, countdown and reminder. The fixture writes tables as plist files, starts the handler
 * with a fake wallet, and plays a spin by tapping the real collect button while the harness steps
 * frames. Periods are checked by moving the harness clock, not by waiting. The handler's
 * singletons go with destroyAll, but the KeyValueStore entries and the cached files stay, so a
 * test that restarts the wheel must initialize ParseHandler again and remove the keys it doesn't
 * want carried over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SingletonRegistry.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Button.h"
#include "hud/BonusWheelManager.h"
#include "rewards/BonusGameWheelSpinHandler.h"
#include "rewards/wheel/SpeedUpWheelSpinHandler.h"
#include "rewards/wheel/WheelSpinLayer.h"
#include "services/config/ParseHandler.h"
#include "services/notifications/LocalNotificationHandler.h"
#include "services/notifications/LocalNotificationModel.h"
#include "WheelTestSupport.h"

namespace {

using Handler = BonusGameWheelSpinHandler;
using OfferType = WheelSpinOfferModel::OfferType;

// Cached tables and fetched replies share this shape: a map with the rows under "results". A
// document without that key is not accepted as a table.
engine::Value table(engine::ValueVector rows) {
    return engine::Value(engine::ValueMap{{"results", engine::Value(std::move(rows))}});
}

// One limit serves both the day and the session, so 0 leaves no speed-up at all.
// ActivationMethodParams is a string that holds JSON, not a nested map.
engine::Value speedUpRow(bool enabled, int limit = 3) {
    return engine::Value(engine::ValueMap{
        {"Offer", engine::Value("SpeedUp")},
        {"IsEnabled", engine::Value(enabled)},
        {"LimitPerDay", engine::Value(limit)},
        {"LimitPerSession", engine::Value(limit)},
        {"ActivationMethod", engine::Value("SecondaryCurrency")},
        {"ActivationMethodParams", engine::Value(R"({"SecondaryCurrency": {"Timer": 15, "Duration": 1}})")}});
}

// The row is disabled, yet it still gets a model; tests that look for a re-spin by type rely on
// that, since being present and being enabled are separate questions.
engine::Value reSpinRow(int limitPerDay, const std::string& iap = "") {
    return engine::Value(engine::ValueMap{{"Offer", engine::Value("Respin")},
                                          {"IsEnabled", engine::Value(false)},
                                          {"LimitPerDay", engine::Value(limitPerDay)},
                                          {"IAP", engine::Value(iap)}});
}

// The wheel started as the start-up task starts it, over cached tables written first; the
// backend is off, so every fetch fails at once.
class BonusGameWheelSpinHandlerTest : public ::testing::Test, protected wheeltest::WheelScene {
protected:
    // The WheelScene base, and the harness with it, is complete before this body runs.
    BonusGameWheelSpinHandlerTest() { ParseHandler::initialize("app", "key", ""); }
    // Runs before the wallet member and the harness are destroyed, so the singletons go while both
    // still exist.
    ~BonusGameWheelSpinHandlerTest() override { SingletonRegistry::destroyAll(); }

    // The document must be a map at its top level. The file replaces an earlier one of the same
    // name, and the wheel reads it only when it starts, so call this before start().
    void cache(const std::string& name, const engine::Value& document) {
        engine::FileUtils::getInstance()->writeValueMap(document.asValueMap(), harness.writablePath() + name + ".plist");
    }
    // No offers and the shipped hour, unless a test caches tables of its own first.
    void start(bool withoutOffers = true) {
        // An absent table would bring in the shipped offers, so an empty one is written to have
        // none. A file already there is kept, which lets a test's own table survive a restart.
        if (withoutOffers && !engine::FileUtils::getInstance()->fileExists(harness.writablePath() + "SpecialOfferWheelSpin.plist")) {
            cache(Handler::kOffersTable, table({}));
        }
        Handler::initializeBonusGame(wallet);
    }
    // Spins the ready wheel, collects and steps until its action has ended.
    void spin() {
        // Counts the calls instead of setting a flag, so a callback that came twice would fail the
        // last check. The wheel must be READY on entry, otherwise the BUSY check fails.
        int ends = 0;
        Handler::performWheelSpinAction(scene, nullptr, [&] { ++ends; });
        EXPECT_EQ(Handler::getBonusWheelStatus(), BUSY);
        collectAndClose([&] { return ends > 0; });
        EXPECT_EQ(ends, 1);
    }
    // Taps the collect button once it takes touches, then steps until `done`; at most a minute
    // of frames each.
    template <class Done>
    void collectAndClose(Done done) {
        // The button can exist before it takes touches, so finding it isn't enough: a tap on a
        // disabled button would be lost and the wheel would never close.
        auto collectable = [this] {
            auto* collect = harness.findAs<engine::ui::Button>("**/btnCollect");
            return collect != nullptr && collect->isEnabled() ? collect : nullptr;
        };
        // 3600 frames are a minute at 60 frames a second; the bound turns a wheel that hangs into
        // a failed check instead of an endless loop.
        for (int frame = 0; frame < 3600 && collectable() == nullptr; ++frame) harness.step();
        // A failed ASSERT leaves only this helper, not the test that called it; the caller's own
        // checks then fail as well.
        ASSERT_NE(collectable(), nullptr) << "the wheel comes to its collect panel";
        harness.tap(collectable());
        for (int frame = 0; frame < 3600 && !done(); ++frame) harness.step();
    }
    // Returns the scheduled reminder, or null when there is none. The notification handler owns
    // the model, so the pointer must not be kept across a spin or a destroyAll.
    const LocalNotificationModel* reminder() {
        for (const auto& model : LocalNotificationHandler::getInstance()->getNotifications()) {
            if (model->getKey() == Handler::kNotificationKey) return model.get();
        }
        return nullptr;
    }

    // Shared with the handler, so it outlives a destroyAll and a restarted wheel gets the same
    // one; its credits add up across restarts.
    std::shared_ptr<wheeltest::FakeWallet> wallet = std::make_shared<wheeltest::FakeWallet>();
};

TEST_F(BonusGameWheelSpinHandlerTest, AFirstStartIsReadyWithoutAReminder) {
    engine::testing::LogCapture log;
    // Called directly because start() would cache an empty offers table, and this test needs no
    // cached table at all.
    Handler::initializeBonusGame(wallet);
    EXPECT_EQ(Handler::getBonusWheelStatus(), READY);
    EXPECT_EQ(Handler::getWheelTimerString(), "READY");
    EXPECT_EQ(reminder(), nullptr);
    EXPECT_FALSE(log.anyContains("not found")) << "absent cached tables are looked for quietly";
    EXPECT_EQ(Handler::getInstance()->getModel().getOffers().size(), 2u) << "the shipped offers";
}

TEST_F(BonusGameWheelSpinHandlerTest, ARegularSpinPaysStartsAnHourAndRemindsAtItsEnd) {
    wallet->stars = 3;
    start();
    spin();
    ASSERT_EQ(wallet->credits.size(), 1u);
    // A lower bound, as the segment the wheel stops on isn't fixed: 100000 for the segment plus
    // 30000 for three stars.
    EXPECT_GE(wallet->credits[0], 100000 + 30000) << "a segment plus three stars' bonus";
    EXPECT_TRUE(wallet->notified);
    EXPECT_EQ(Handler::getBonusWheelStatus(), COUNTDOWN);
    // The clock moves 1 s, then 3598 s, then 1 s, 3600 in all. The label thus shows 00:59:59, then
    // 00:00:01, and the wheel is ready at exactly zero, not a second later. The reminder's delay
    // is the full period set when the spin ended.
    harness.advanceClock(1.0);
    EXPECT_EQ(Handler::getWheelTimerString(), "00:59:59");
    ASSERT_NE(reminder(), nullptr);
    EXPECT_DOUBLE_EQ(reminder()->getDelay(), 3600);
    EXPECT_EQ(reminder()->getBodyText(), LocalizationHandler::getLocalizedValue(Handler::kNotificationBodyKey, 0));
    EXPECT_FALSE(reminder()->getShouldLoop());
    harness.advanceClock(3598.0);
    EXPECT_EQ(Handler::getWheelTimerString(), "00:00:01");
    harness.advanceClock(1.0);
    EXPECT_EQ(Handler::getBonusWheelStatus(), READY) << "exactly no time left";
    EXPECT_EQ(Handler::getWheelTimerString(), "READY");
}

TEST_F(BonusGameWheelSpinHandlerTest, TheTableSetsThePeriodAndANegativeOneIsRefused) {
    const struct {
        int minutes;
        int expectedStatus;
        bool reminded;
    } cases[] = {{0, READY, false}, {-5, COUNTDOWN, true}, {2, COUNTDOWN, true}};
    // A period of 0 minutes is valid: the wheel is ready again at once and needs no reminder. A
    // period of -5 is logged as an error and the shipped 60 minutes apply, so that case counts
    // down like the one with 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        engine::testing::LogCapture log;
        cache(Handler::kWheelTable, table({engine::Value(engine::ValueMap{{"Timer_Minutes", engine::Value(c.minutes)}})}));
        start();
        spin();
        EXPECT_EQ(Handler::getBonusWheelStatus(), c.expectedStatus);
        EXPECT_EQ(reminder() != nullptr, c.reminded);
        if (c.minutes < 0) {
            EXPECT_EQ(Handler::getWheelTimerString(), "01:00:00") << "the hour stays";
            EXPECT_EQ(log.errorsContaining("Timer_Minutes -5"), 1u);
        }
        SingletonRegistry::destroyAll();
        // The stored start time outlasts destroyAll. Without this removal the next case would
        // begin in the countdown of the last one and spin() would find no ready wheel.
        engine::KeyValueStore::getInstance()->remove(Handler::kPreSpinTimeKey);
        ParseHandler::initialize("app", "key", "");
    }
}

TEST_F(BonusGameWheelSpinHandlerTest, ACachedCopyWithoutResultsFallsBackToTheShippedOne) {
    // One table has its rows under the wrong key and the other is empty. Both files exist and can
    // be read, so this checks the fallback on content, not on a missing file.
    cache(Handler::kOffersTable, engine::Value(engine::ValueMap{{"rows", engine::Value(engine::ValueVector{})}}));
    cache(Handler::kWheelTable, engine::Value(engine::ValueMap{}));
    start(false);
    const BonusGameWheelSpinModel& model = Handler::getInstance()->getModel();
    EXPECT_NE(model.getOfferModel(OfferType::RESPIN), nullptr);
    EXPECT_NE(model.getOfferModel(OfferType::SPEEDUP), nullptr);
    EXPECT_EQ(model.getWheelPeriodMinutes(), 60);
}

TEST_F(BonusGameWheelSpinHandlerTest, TheFirstRowOfATypeCountsAndABrokenRowLeavesTheOthers) {
    engine::testing::LogCapture log;
    engine::Value broken(engine::ValueMap{{"Offer", engine::Value("SpeedUp")}, {"IsEnabled", engine::Value(true)}});
    // The re-spin rows with limits 1 and 5 show that the first valid row wins. The broken speed-up
    // has no activation method, so it is logged and must not take the place of the valid one at
    // the end; the plain string must not stop the loop either.
    cache(Handler::kOffersTable, table({reSpinRow(1), broken, engine::Value("not a row"), reSpinRow(5), speedUpRow(true)}));
    start(false);
    const BonusGameWheelSpinModel& model = Handler::getInstance()->getModel();
    ASSERT_NE(model.getOfferModel(OfferType::RESPIN), nullptr);
    EXPECT_EQ(model.getOfferModel(OfferType::RESPIN)->m_limitPerDay, 1);
    ASSERT_NE(model.getOfferModel(OfferType::SPEEDUP), nullptr);
    EXPECT_TRUE(model.isOfferEnabled(OfferType::SPEEDUP)) << "the valid speed-up row after the broken one";
    EXPECT_EQ(log.errorsContaining("Activation method is not set"), 1u);
}

TEST_F(BonusGameWheelSpinHandlerTest, AFetchedTableIsCachedAndCountsOnlyFromTheNextStart) {
    start();
    // Stands in for a successful fetch. The running model keeps its 60 minutes, as the spin below
    // shows, so a period can't change length under a player.
    Handler::getInstance()->parseDataRetrievedSuccess(
        Handler::kWheelTable, table({engine::Value(engine::ValueMap{{"Timer_Minutes", engine::Value(5)}})}));
    Handler::getInstance()->parseDataRetrievedSuccess(Handler::kOffersTable, engine::Value(engine::ValueMap{}));
    spin();
    EXPECT_EQ(Handler::getWheelTimerString(), "01:00:00");
    EXPECT_TRUE(Handler::getInstance()->getModel().getOffers().empty()) << "a reply without results is not cached";
    SingletonRegistry::destroyAll();
    ParseHandler::initialize("app", "key", "");
    // The start time is left in the store on purpose. The restarted wheel reads 5 minutes from the
    // cached table and, with no time passed since the spin, shows all of them.
    start();
    EXPECT_EQ(Handler::getWheelTimerString(), "00:05:00");
}

TEST_F(BonusGameWheelSpinHandlerTest, ASpeedUpIsOfferedOnlyWhileEnabledWithinLimitsAndNotRunning) {
    const struct {
        const char* what;
        engine::Value row;
        bool periodOnSpeedUp;
        int status;
    } cases[] = {{"enabled", speedUpRow(true), false, COUNTDOWN_WITH_SPEEDUP},
                 {"disabled", speedUpRow(false), false, COUNTDOWN},
                 {"no limit left", speedUpRow(true, 0), false, COUNTDOWN},
                 {"period on a speed-up", speedUpRow(true), true, COUNTDOWN}};
    // Each case spins first, because a speed-up is offered only during a countdown; a ready wheel
    // would report READY whatever its row says.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cache(Handler::kOffersTable, table({c.row}));
        start(false);
        spin();
        if (c.periodOnSpeedUp) {
            // Written after the spin, so that the period itself began as a normal one. The status
            // is worked out from these stored values when it is asked for.
            engine::KeyValueStore::getInstance()->setBool(BonusWheelManager::kSpeedUpActiveKey, true);
            engine::KeyValueStore::getInstance()->setInt(SpeedUpWheelSpinHandler::kTimerKey, 15);
        }
        EXPECT_EQ(Handler::getBonusWheelStatus(), c.status);
        SingletonRegistry::destroyAll();
        engine::KeyValueStore::getInstance()->remove(Handler::kPreSpinTimeKey);
        // This flag outlasts destroyAll just like the start time, and would make a later case look
        // as if its period were already shortened.
        engine::KeyValueStore::getInstance()->remove(BonusWheelManager::kSpeedUpActiveKey);
        ParseHandler::initialize("app", "key", "");
    }
}

TEST_F(BonusGameWheelSpinHandlerTest, APeriodStartedDuringASpeedUpKeepsItsLengthAndTheNextIsNormal) {
    start();
    SpeedUpWheelSpinHandler* speedUp = Handler::getInstance()->getSpeedUpHandler();
    // One hour of speed-up, with periods of 15 minutes. At minute 59 it still runs, so the new
    // period gets 15 minutes. At minute 61 it is over, but that period has used only 2 and shows
    // 13. The length is therefore fixed when a period starts, not looked up on each read.
    speedUp->activateSpeedUp(1, 15);
    harness.advanceClock(59 * 60.0);
    // Starts a period at the present clock time without playing a spin.
    Handler::setWheelPreSpinTime(static_cast<double>(engine::Clock::nowTime()));
    EXPECT_EQ(Handler::getWheelTimerString(), "00:15:00");
    harness.advanceClock(2 * 60.0);
    EXPECT_FALSE(speedUp->isSpeedUpActive());
    EXPECT_EQ(Handler::getWheelTimerString(), "00:13:00") << "the short period runs on past the speed-up";
    Handler::setWheelPreSpinTime(static_cast<double>(engine::Clock::nowTime()));
    EXPECT_EQ(Handler::getWheelTimerString(), "01:00:00");
}

TEST_F(BonusGameWheelSpinHandlerTest, AWaitingOrBusyWheelCallsBackAtOnceAndLeavesTheRunningActionItsCallback) {
    start();
    std::vector<std::string> ends;
    Handler::performWheelSpinAction(scene, nullptr, [&] { ends.push_back("first"); });
    ASSERT_EQ(Handler::getBonusWheelStatus(), BUSY);
    // The refused call reports its end before it returns, with no frame stepped. Its callback must
    // not replace the stored one, or the first caller would never hear that its spin ended.
    Handler::performWheelSpinAction(scene, nullptr, [&] { ends.push_back("second"); });
    EXPECT_EQ(ends, (std::vector<std::string>{"second"}));
    collectAndClose([&] { return ends.size() == 2; });
    EXPECT_EQ(ends, (std::vector<std::string>{"second", "first"}));
    ASSERT_EQ(Handler::getBonusWheelStatus(), COUNTDOWN);
    Handler::performWheelSpinAction(scene, nullptr, [&] { ends.push_back("waiting"); });
    EXPECT_EQ(ends.back(), "waiting");
    // Of the three calls only the first really spun, so there is one payout.
    EXPECT_EQ(wallet->credits.size(), 1u);
}

TEST_F(BonusGameWheelSpinHandlerTest, APendingPurchaseCallsBackAtOnce) {
    cache(Handler::kOffersTable, table({reSpinRow(1, "wheel_respin")}));
    start(false);
    // The first id matches no row and the second matches the re-spin row. Both must call back
    // within the call, as no frame is stepped here, and leave the wheel READY.
    for (const char* item : {"wheel_speedup", "wheel_respin"}) {
        SCOPED_TRACE(item);
        int ends = 0;
        Handler::startOfferByPendingIAPItemObjectId(scene, item, [&] { ++ends; });
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(Handler::getBonusWheelStatus(), READY);
    }
}

TEST_F(BonusGameWheelSpinHandlerTest, TheLevelsWheelGameCreditsNothingAndStartsNoPeriod) {
    start();
    std::vector<int64_t> won;
    // All 16 amounts are equal, so the result is 2500 wherever the wheel stops. Nothing is tapped:
    // this game reports its total by itself.
    ASSERT_TRUE(Handler::showBonusGameWheelSpin(scene, std::vector<int64_t>(16, 2500),
                                                [&](int64_t total, const BonusGameWheelSpinType&) { won.push_back(total); }));
    EXPECT_EQ(Handler::getBonusWheelStatus(), READY) << "not a wheel action";
    for (int frame = 0; frame < 3600 && won.empty(); ++frame) harness.step();
    EXPECT_EQ(won, (std::vector<int64_t>{2500}));
    EXPECT_TRUE(wallet->credits.empty());
    // Without a stored start time the regular wheel stays ready, so this game can't cost the
    // player a daily spin.
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->hasKey(Handler::kPreSpinTimeKey));
    EXPECT_EQ(reminder(), nullptr);
    // There must be exactly 16 amounts and a scene to show them in; otherwise the call returns
    // false.
    EXPECT_FALSE(Handler::showBonusGameWheelSpin(scene, std::vector<int64_t>(15, 1), {})) << "15 amounts";
    EXPECT_FALSE(Handler::showBonusGameWheelSpin(nullptr, std::vector<int64_t>(16, 1), {}));
}

TEST_F(BonusGameWheelSpinHandlerTest, AShutDownWheelStartsTheNextLaunchFromNothing) {
    start();
    int ends = 0;
    Handler::performWheelSpinAction(scene, nullptr, [&] { ++ends; });
    ASSERT_EQ(Handler::getBonusWheelStatus(), BUSY);
    // Destroys the handler in the middle of an action, while the wheel's nodes are still in the
    // scene.
    Handler::destroyInstance();
    EXPECT_EQ(Handler::getEngineDelegate(), nullptr);
    EXPECT_EQ(Handler::getBonusWheelStatus(), READY) << "a fresh handler is idle";
    // Lets the orphaned wheel play until it has left the scene, for a minute at most, so that a
    // late callback or payout would show up in the checks below.
    for (int frame = 0; frame < 3600 && harness.find("**/wheelSprite") != nullptr; ++frame) harness.step();
    EXPECT_EQ(ends, 0) << "the old action's end reaches nobody";
    EXPECT_TRUE(wallet->credits.empty());
}

}  // namespace
