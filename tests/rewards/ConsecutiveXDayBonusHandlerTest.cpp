/*
 * Drives the consecutive-day bonus handler through claims, stored state, table loading and
 * restarts, and checks what it answers, stores, shows and schedules. The fixture owns a harness
 * with a running scene; request() asks for the popup, collect() taps today's button, and the
 * replies gather in answers in the order they arrive. Day numbers come in two forms: the handler's
 * day indexes start at 0, the keys of its reward table at 1. Stored claims and cache files have to
 * be in place before the call that reads them, because a running handler does not look at them
 * again by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DailyBonusTestSupport.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "engine/base/Assert.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Button.h"
#include "rewards/ConsecutiveXDayBonusHandler.h"
#include "rewards/dailybonus/DaysBonusPopup.h"
#include "rewards/dailybonus/IRewardItem.h"
#include "services/config/ParseHandler.h"
#include "services/notifications/LocalNotificationHandler.h"
#include "services/notifications/LocalNotificationModel.h"

namespace {

using namespace dailybonustest;
using Handler = ConsecutiveXDayBonusHandler;

constexpr double kDay = 86400;

// The handler on the shipped week (coins on days 1, 2, 4, 5 and gems on 3 and 6; day 7 coins
// and gems), a memory store, the manual clock and the reminders as they are registered. No
// backend: the table request is answered at once with a failure.
class ConsecutiveXDayBonusHandlerTest : public ::testing::Test {
protected:
    // The harness is the first member, so it exists before the body adds search paths and starts
    // the scene, and it is destroyed after the other members.
    ConsecutiveXDayBonusHandlerTest() : harness(resources()) {
        useGameContent();
        ParseHandler::initialize("app-id", "rest-key", "");
        scene = harness.runScene();
    }
    // The singletons and texts go in the destructor body, while the harness is still alive; its
    // own destruction follows with the members.
    ~ConsecutiveXDayBonusHandlerTest() override { leaveGameContent(); }

    static double now() { return CommonModuleUtils::getCurrentTimeInSeconds(); }
    static Handler* handler() { return Handler::getInstance(); }
    // The parts are joined without separators, so the folder constant has to end in one.
    std::string cachePath() const { return harness.writablePath() + Handler::kCacheFolder + Handler::kConfigFileName; }
    // The ASSERT macros return from the function they stand in, so this helper is void, and a
    // failed write ends only the helper: the calling test runs on and fails at its own checks as
    // well.
    void writeCache(const engine::ValueMap& table) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        ASSERT_TRUE(files->createDirectory(harness.writablePath() + Handler::kCacheFolder));
        ASSERT_TRUE(files->writeValueMap(table, cachePath()));
    }
    // Asks for the popup and records its answers.
    void request() {
        // The handler may call back within this call (nothing due, or a popup already open) or
        // many frames later, after the claim. Both land in answers, so a test can tell them apart
        // by looking before and after stepping.
        Handler::showDaysBonusPopup(scene, [this](int day, const std::vector<ConsecutiveDailyRewardData>& rewards) {
            answers.emplace_back(day, described(rewards));
        });
    }
    // Looks only at the direct children of the scene, and returns null once the popup has left.
    // Tests use that null as proof that nothing is shown.
    DaysBonusPopup* popup() const {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* shown = dynamic_cast<DaysBonusPopup*>(child)) return shown;
        }
        return nullptr;
    }
    // Today's collect, tapped once the popup has appeared; the popup has left afterwards.
    void collect() {
        // The popup needs these frames to appear before its button is tapped. The 200 frames after
        // the tap outlast the coin flight, the done mark, the scroll to the next day and the
        // closing, so the answer has arrived when this returns.
        harness.step(25);
        ASSERT_NE(popup(), nullptr);
        ASSERT_TRUE(harness.tap(harness.find("**/btnCollect", popup()->getCurrentItem())));
        harness.step(200);
    }
    // Flattens each reminder to one line, such as key "text" 86400, with " repeating" added for a
    // looping one. The delay loses its fraction in the cast, so the expected strings hold whole
    // seconds.
    std::vector<std::string> reminders() const {
        std::vector<std::string> lines;
        for (const auto& model : LocalNotificationHandler::getInstance()->getNotifications()) {
            lines.push_back(model->getKey() + " \"" + model->getBodyText() + "\" " +
                            std::to_string(static_cast<long long>(model->getDelay())) +
                            (model->getShouldLoop() ? " repeating" : ""));
        }
        return lines;
    }
    static std::string text(int day) { return LocalizationHandler::getLocalizedValue(Handler::kNotificationTexts[day], 0); }

    engine::testing::Harness harness;
    engine::Scene* scene = nullptr;
    std::vector<std::pair<int, std::vector<std::string>>> answers;
};

TEST_F(ConsecutiveXDayBonusHandlerTest, AFirstStartOffersTheFirstDayWithoutAReminder) {
    Handler::initialize();
    EXPECT_EQ(handler()->getCurrentDayIndex(), 0);
    // A negative remaining time means the bonus is already due, which is how a player without a
    // stored claim begins.
    EXPECT_LT(Handler::getBonusRemainingTimeSeconds(), 0);
    EXPECT_EQ(handler()->getRewards().size(), 7u);
    EXPECT_TRUE(reminders().empty());
    request();
    // Checked before any frame is stepped: the popup joins the scene within the request itself.
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getCurrentItem()->getTag(), 0);
    EXPECT_TRUE(answers.empty()) << "the answer comes with the claim";
}

// With day index 2 claimed, the age of the claim picks the result: under 86400 s nothing is due
// (-1), from 86400 up to but not including 172800 s the next index 3 is due, and from 172800 s on
// the week restarts at 0. A claim in the future has a negative age and counts as not yet due.
TEST_F(ConsecutiveXDayBonusHandlerTest, TheDayDueFollowsTheTimeSinceTheLastClaim) {
    Handler::initialize();
    const struct {
        const char* name;
        double since;  // seconds since the claim of day 2
        int due;
    } cases[] = {
        {"a second short of a day", kDay - 1, -1},
        {"a day", kDay, 3},
        {"a second short of two days", 2 * kDay - 1, 3},
        {"two days: the streak broke", 2 * kDay, 0},
        {"the clock went back", -10, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No frame is stepped between this save and the read below, so the cases one second either
        // side of a limit stay exact.
        handler()->saveBonusActivationData(now() - c.since, 2);
        EXPECT_EQ(handler()->getCurrentDayIndex(), c.due);
    }
    // Nothing due: the answer comes at once, empty, and nothing is shown.
    handler()->saveBonusActivationData(now() - (kDay - 1), 2);
    request();
    // The -1 marks a request made too early; compare the 0 with no rewards that a handler without
    // days gives.
    EXPECT_EQ(answers, (std::vector<std::pair<int, std::vector<std::string>>>{{-1, {}}}));
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(ConsecutiveXDayBonusHandlerTest, AClaimAfterTheLastDayWrapsRoundAndCountsFromTheReport) {
    Handler::initialize();
    // 30 hours are 108000 s, between one day and two, so the streak holds and the day due is 6 + 1
    // = 7. That is one past the last index, and the popup shows it as 7 % 7 = 0.
    handler()->saveBonusActivationData(now() - 30 * 3600, 6);
    request();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getCurrentItem()->getTag(), 0);
    // A second request while it is shown answers at once with the day as due, not wrapped.
    request();
    // Only the second request has answered so far; the first waits for the claim. The 7 here is
    // the raw index, so a caller that uses it to look up a day has to wrap it itself.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (std::pair<int, std::vector<std::string>>{7, {}}));

    const double asked = now();
    collect();
    ASSERT_EQ(answers.size(), 2u);
    // The claim reports the wrapped index 0 and the shipped first day's 1000 coins, and the same 0
    // is what gets stored. The next claim therefore counts on from the start of the week.
    EXPECT_EQ(answers[1], (std::pair<int, std::vector<std::string>>{0, {"1:1000"}}));
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getInt(Handler::kLastClaimedRewardDayKey, -1), 0);
    const double claimed = handler()->getLastClaimedTime();
    EXPECT_GT(claimed, asked) << "the claim counts when the popup reports, after its animations";
    // The time is stored as text with the six decimals of std::to_string, so the comparison
    // formats the value in the same way.
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getString(Handler::kLastClaimedTimeKey, ""),
              std::to_string(claimed));
    EXPECT_FALSE(handler()->isPopupShown());
    // The next day's reminder comes in a day; the repeating one from when the streak would break.
    EXPECT_EQ(reminders(), (std::vector<std::string>{
                               std::string(Handler::kNotificationKey) + " \"" + text(1) + "\" 86400",
                               std::string(Handler::kLoopingNotificationKey) + " \"" + text(0) + "\" 172800 repeating"}));
}

TEST_F(ConsecutiveXDayBonusHandlerTest, APopupRemovedBeforeItsClaimLetsTheNextRequestOpenOne) {
    Handler::initialize();
    request();
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(handler()->isPopupShown());
    harness.step(10);
    // Removal without a claim has to clear the shown state, or later requests would be turned away
    // with an immediate empty answer, as happens while a popup is open.
    popup()->removeFromParent();  // the scene changed, say
    harness.step();
    EXPECT_FALSE(handler()->isPopupShown());
    request();
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(answers.empty()) << "the removed popup never answers";
    collect();
    // One answer in total, from the second popup; a late reply from the removed one would add a
    // second entry.
    EXPECT_EQ(answers, (std::vector<std::pair<int, std::vector<std::string>>>{{0, {"1:1000"}}}));
}

TEST_F(ConsecutiveXDayBonusHandlerTest, AReturnToTheForegroundReadsTheStoredClaimAgain) {
    Handler::initialize();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // Written straight to the store, behind the handler's back, so the checks can show when it
    // reads: not at the next query, only on the return to the foreground.
    store->setString(Handler::kLastClaimedTimeKey, std::to_string(now() - 100));
    store->setInt(Handler::kLastClaimedRewardDayKey, 4);
    EXPECT_EQ(handler()->getCurrentDayIndex(), 0) << "read at start only";
    Handler::onEnterForeground();
    EXPECT_EQ(handler()->getLastClaimedRewardDay(), 4);
    // 86400 - 100 leaves 86300 s. The tolerance absorbs the rounding of the time on its way
    // through text.
    EXPECT_NEAR(Handler::getBonusRemainingTimeSeconds(), kDay - 100, 1);
}

TEST_F(ConsecutiveXDayBonusHandlerTest, AStoredClaimThatIsNoTimeOrNoDayReadsAsNoClaim) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // Called for its effect alone: the instance exists before the first log capture, so whatever
    // its creation logs stays out of the error count.
    handler();
    // The first cases pair a usable day with a bad time: "12.5x" has text after the number, and
    // "nan" converts to a double but compares with nothing. The last two pair a usable time with a
    // day outside the week; adding 1 to 2147483647 would overflow an int.
    const struct {
        const char* time;
        int day;
    } cases[] = {{"yesterday", 4}, {"12.5x", 4}, {"nan", 4}, {"", 4}, {"1.0", -7}, {"1.0", 2147483647}};
    for (const auto& [stored, day] : cases) {
        SCOPED_TRACE(stored + std::string(" ") + std::to_string(day));
        store->setString(Handler::kLastClaimedTimeKey, stored);
        store->setInt(Handler::kLastClaimedRewardDayKey, day);
        engine::testing::LogCapture log;
        Handler::onEnterForeground();
        // One error for each bad claim, and the state falls back to the first day instead of
        // keeping part of what was stored.
        EXPECT_EQ(log.errorCount(), 1u);
        EXPECT_EQ(handler()->getCurrentDayIndex(), 0);
        EXPECT_EQ(handler()->getExpectedBonusDay(), 0);
    }
}

// Feeds small tables to parseBonusConfig alone, without initialize(), so neither the shipped table
// nor a fallback can take part. A zero passed to row() leaves that field out, so row(1, 0, 5) also
// covers a missing "Coins".
TEST_F(ConsecutiveXDayBonusHandlerTest, RowsBecomeDaysByTheirAmountsAndNumbers) {
    const struct {
        const char* name;
        engine::ValueVector rows;
        std::vector<std::vector<std::string>> days;  // days 1 to N
    } cases[] = {
        {"coins that truncate to nothing drop the row", {row(1, 100, 0), row(2, 0.9, 0)}, {{"1:100"}}},
        {"coins and gems make a gift, coins first", {row(1, 0, 5), row(2, 1000, 5)}, {{"2:5"}, {"1:1000", "2:5"}}},
        {"a repeated day keeps the later row", {row(1, 100, 0), row(1, 300, 0)}, {{"1:300"}}},
        {"amounts beyond 64 bits are nothing", {row(1, 1e30, 7), row(2, 50, 0)}, {{"2:7"}, {"1:50"}}},
        {"an empty table", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new instance for each case, so days parsed in the case before cannot remain in the
        // map.
        Handler::destroyInstance();
        writeCache(table(c.rows));
        ASSERT_TRUE(handler()->parseBonusConfig(cachePath()));
        std::vector<std::vector<std::string>> days;
        for (const auto& [number, model] : handler()->getRewards()) {
            // The keys must run 1, 2, 3 without a gap; days.size() + 1 is the next number
            // expected.
            EXPECT_EQ(number, static_cast<int>(days.size()) + 1);
            days.push_back(described(model->rewards));
        }
        EXPECT_EQ(days, c.days);
    }
}

// Shows which table wins at a start. A readable cache is used even with no days in it, while an
// unreadable one or one whose days do not run from 1 without gaps gives the shipped seven. Only
// the numbering fault logs the message counted here.
TEST_F(ConsecutiveXDayBonusHandlerTest, ACachedTableComesFirstAndABrokenOneGivesWayToTheShippedOne) {
    const struct {
        const char* name;
        std::string cache;  // "" for none
        size_t days;
        size_t errors;
    } cases[] = {
        {"no cache", "", 7, 0},
        {"a cache of two days", "two", 2, 0},
        {"a cache with no day: the shipped table is not read", "empty", 0, 0},
        {"a cache that is no table", "garbage", 7, 0},
        {"a cache with a gap in its days", "gap", 7, 1},
        {"a cache without day 1", "late", 7, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Handler::destroyInstance();
        // Files outlive the handler, so the cache of the case before has to go, or the "no cache"
        // and fallback cases would read it.
        if (engine::FileUtils::getInstance()->fileExists(cachePath())) {
            engine::FileUtils::getInstance()->removeFile(cachePath());
        }
        if (c.cache == "two") writeCache(table({row(1, 10, 0), row(2, 20, 0)}));
        if (c.cache == "empty") writeCache(table({}));
        if (c.cache == "gap") writeCache(table({row(1, 10, 0), row(3, 30, 0)}));
        if (c.cache == "late") writeCache(table({row(2, 10, 0)}));
        if (c.cache == "garbage") {
            ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(harness.writablePath() + Handler::kCacheFolder));
            ASSERT_TRUE(engine::FileUtils::getInstance()->writeText(cachePath(), "<plist><dict>"));
        }
        // The capture starts before initialize(), because the tables are read and checked within
        // that call.
        engine::testing::LogCapture log;
        Handler::initialize();
        EXPECT_EQ(handler()->getRewards().size(), c.days);
        EXPECT_EQ(log.errorsContaining("not numbered 1 to"), c.errors);
    }
}

TEST_F(ConsecutiveXDayBonusHandlerTest, WithoutDaysEveryRequestAnswersAtOnceWithNothing) {
    // Day 1 is missing, so this cache is refused and the handler turns to the shipped table, which
    // the next lines take out of reach.
    writeCache(table({row(2, 10, 0)}));
    // And no shipped table either.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    ASSERT_TRUE(files->createDirectory(harness.writablePath() + "bare/"));
    // Both steps are needed: the search paths added by the fixture go, and the root then points to
    // an empty folder.
    files->setSearchPaths({});
    files->setResourceRoot(harness.writablePath() + "bare/");
    Handler::initialize();
    EXPECT_TRUE(handler()->getRewards().empty());
    request();
    // The index is 0 since no claim is stored, but there are no rewards to give, so the request is
    // answered without a popup.
    EXPECT_EQ(answers, (std::vector<std::pair<int, std::vector<std::string>>>{{0, {}}}));
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(ConsecutiveXDayBonusHandlerTest, AFetchedTableIsCachedForTheNextStartOnly) {
    Handler::initialize();
    // Hands the handler a fetched table directly, as the fixture has no backend to send one. It
    // goes to the cache file and leaves the seven days in memory alone, so the week does not
    // change under a player.
    handler()->parseDataRetrievedSuccess(Handler::kParseClassName, engine::Value(table({row(1, 10, 0)})));
    EXPECT_EQ(handler()->getRewards().size(), 7u) << "the days shown now stay";
    const std::string cached = engine::FileUtils::getInstance()->readText(cachePath());
    EXPECT_FALSE(cached.empty());
    // An answer that is no table leaves the cached copy as it is.
    handler()->parseDataRetrievedSuccess(Handler::kParseClassName, engine::Value("busy"));
    EXPECT_EQ(engine::FileUtils::getInstance()->readText(cachePath()), cached);

    // Only a new instance reads the cache: its single day replaces the shipped seven.
    Handler::destroyInstance();  // the next start
    Handler::initialize();
    EXPECT_EQ(handler()->getRewards().size(), 1u);
}

TEST_F(ConsecutiveXDayBonusHandlerTest, ASecondStartInOneProcessBeginsFromNothing) {
    Handler::initialize();
    request();
    ASSERT_TRUE(handler()->isPopupShown());
    // Destroyed with a popup still open, the case where a shown flag could carry over. The calls
    // below create a new instance that has not been initialized, so its days and texts are empty.
    Handler::destroyInstance();
    EXPECT_FALSE(handler()->isPopupShown());
    EXPECT_TRUE(handler()->getRewards().empty());
    EXPECT_TRUE(handler()->getNotificationTexts().empty());
}

}  // namespace
