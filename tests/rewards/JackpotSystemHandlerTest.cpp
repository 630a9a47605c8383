/*
 * Drives the jackpot system on the test clock and compares stored start times, computed values and
 * posted events. A test either builds one JackpotHandler through handler(), or loads the whole
 * system through ScopedJackpots or JackpotSystemHandler::initialize. It then moves time with the
 * harness and reads the outcome from the key-value store and from the JackpotEvents recorder. The
 * stored start time links the tests: value, time left and win checks follow from now minus that
 * start. Start and last-check times meant for the catch-up have to be in the store before
 * initialize runs, because that call does the catching up.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../support/JackpotFixtures.h"
#include "RewardsTestSupport.h"
#include "engine/app/Director.h"
#include "engine/base/Json.h"
#include "engine/base/Random.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "rewards/JackpotHandler.h"
#include "rewards/JackpotModel.h"
#include "rewards/JackpotParser.h"
#include "rewards/JackpotSystemHandler.h"
#include "rewards/JackpotUtils.h"
#include "rewards/JackpotWinNotificationData.h"

namespace {

using rewardstest::RewardsTest;

// The other players' wins, the resets and the network changes, as posted.
class JackpotEvents {
public:
    JackpotEvents() {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        m_listeners.push_back(dispatcher->addCustomEventListener(
            JackpotWinNotificationData::kJackpotWinEvent, [this](engine::CustomEvent* event) {
                // The notification is copied out of the event, so a test can read it long after
                // the dispatch. Keeping the pointer would not do, since the poster may hold the
                // data in a local variable.
                wins.push_back(*static_cast<const JackpotWinNotificationData*>(event->getUserData()));
            }));
        m_listeners.push_back(dispatcher->addCustomEventListener(JackpotSystemHandler::kJackpotDataResetEvent,
                                                                 [this](engine::CustomEvent*) { ++resets; }));
        // The event's own data is not read. The state is asked of the system during the dispatch,
        // so the recorded value is right only if the system changes its state before it posts.
        m_listeners.push_back(dispatcher->addCustomEventListener(
            JackpotSystemHandler::kJackpotInternetStateEvent,
            [this](engine::CustomEvent*) { states.push_back(JackpotSystemHandler::getConnectionState()); }));
    }
    // The listeners capture this, so they have to go before the recorder does. One left behind
    // would write into a destroyed vector at the next event.
    ~JackpotEvents() {
        for (engine::EventListener* listener : m_listeners) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        }
    }

    std::vector<JackpotWinNotificationData> wins;
    int resets = 0;
    std::vector<bool> states;

private:
    std::vector<engine::EventListener*> m_listeners;
};

class JackpotSystemHandlerTest : public RewardsTest, public ::testing::Test {
protected:
    JackpotSystemHandlerTest() { setDeviceOnline(true); }
    ~JackpotSystemHandlerTest() override { platform::Device::reset(); }

    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    static double now() { return JackpotUtils::getCurrentTimeInSeconds(); }
    static std::string startKey(int gameId) { return JackpotHandler::kStartTimeKeyPrefix + std::to_string(gameId); }
    // strtoll stops at the first character that is not a digit, so a start stored as "1234.000000"
    // reads as 1234. Text without a leading number reads as 0. Comparisons with it therefore cut
    // now() to whole seconds too.
    static long long storedStart(int gameId) { return std::strtoll(store()->getString(startKey(gameId)).c_str(), nullptr, 10); }
    static long long lastCheck() { return std::strtoll(store()->getString(JackpotSystemHandler::kLastCheckTimeKey).c_str(), nullptr, 10); }
    // std::to_string on a double writes six decimals, so these helpers store "600.000000" rather
    // than "600".
    static void setStart(int gameId, double seconds) { store()->setString(startKey(gameId), std::to_string(seconds)); }
    static void setLastCheck(double seconds) {
        store()->setString(JackpotSystemHandler::kLastCheckTimeKey, std::to_string(seconds));
    }

    // A handler outside the system's map, owned by the test, for the model of a fixture file.
    static std::shared_ptr<JackpotModel> model(const std::string& name, int gameId) {
        rapidjson::Document document;
        engine::parseJson(document, engine::FileUtils::getInstance()->readText(jackpotFixture(name)));
        auto parsed = std::make_shared<JackpotModel>();
        std::string error;
        // This is an EXPECT because a function that returns a value cannot use ASSERT. After a
        // refused parse the test is marked failed but still goes on with the model.
        EXPECT_TRUE(JackpotParser::parseAndMakeJackpotModel(document, parsed, gameId, error)) << error;
        return parsed;
    }
    engine::RefPtr<JackpotHandler> handler(const std::string& name, int gameId) {
        JackpotHandler* made = new JackpotHandler(JackpotSystemHandler::getInstance(), model(name, gameId));
        engine::RefPtr<JackpotHandler> held(made);
        // The creator's reference is given up only after held has taken its own, which leaves held
        // as the owner. Releasing first could free the handler before it is returned.
        made->release();
        return held;
    }
    // The draw of d that resetJackpot(false) makes right after the shared engine was seeded so.
    static int drawAfterSeed(uint32_t seed) {
        // The call uses up the draw it reports. A caller that wants the handler to meet the same
        // number has to seed again with the same value.
        engine::Random::seed(seed);
        return engine::Random::randomInt(0, INT_MAX);
    }

    // As a member, the recorder is built after the bases and destroyed before them, so its
    // listeners are removed while the harness still stands. It also listens before a test body
    // loads a jackpot, which lets it hear events posted during initialize.
    JackpotEvents events;
};

// --- Values --------------------------------------------------------------------------------------

TEST_F(JackpotSystemHandlerTest, TheValueClimbsLinearlyFromTheStartAndStaysAtTheMaximum) {
    // 1,000,000 to 2,000,000 over 100 minutes.
    const auto jackpot = handler("hundred_minutes.json", 1);
    // The climb is 1,000,000 over 6,000 seconds, so 600 seconds give 1,000,000 + 1,000,000 * 600 /
    // 6,000 = 1,100,000. The last rows leave the cycle on both sides: a start in the future gives
    // the minimum, and one 1e12 seconds ago gives the maximum without overflowing.
    const struct {
        double secondsAgo;
        int64_t value;
    } cases[] = {{0, 1000000}, {600, 1100000}, {3000, 1500000}, {6000, 2000000}, {60000, 2000000},
                 {-600, 1000000}, {1e12, 2000000}};
    for (const auto& c : cases) {
        jackpot->setJackpotStartTime(now() - c.secondsAgo, false);
        EXPECT_EQ(jackpot->getCurrentJackpotValue(), c.value) << c.secondsAgo << " s ago";
    }
    jackpot->setJackpotStartTime(now() - 600, false);
    EXPECT_EQ(jackpot->getJackpotTimeSpent(), 600);
    EXPECT_EQ(jackpot->getJackpotRemainingTime(), 5400);
    // The argument is compared with the 5,400 seconds left, and the bound is strict: 5,399 still
    // fits into the cycle and 5,400 does not.
    EXPECT_TRUE(jackpot->isJackpotValidForCurrentTime(5399));
    EXPECT_FALSE(jackpot->isJackpotValidForCurrentTime(5400));
}

TEST_F(JackpotSystemHandlerTest, AnAutomaticRestartBeginsOnePercentIntoTheCycleForAnOddDraw) {
    const auto jackpot = handler("hundred_minutes.json", 1);
    std::set<bool> seen;
    // Seeds are tried until both an odd and an even draw have come up. The limit of 49 seeds keeps
    // the loop finite, and the size check after it fails if one kind never appeared.
    for (uint32_t seed = 1; seen.size() < 2 && seed < 50; ++seed) {
        const bool odd = drawAfterSeed(seed) % 2 == 1;
        // drawAfterSeed has moved the engine on by one draw, so it is seeded again and
        // resetJackpot draws the number just examined.
        engine::Random::seed(seed);
        jackpot->resetJackpot(false);
        // One percent of 6,000 seconds is 60, so an odd draw stores a start one minute in the
        // past. The exact comparison relies on the clock standing still while no frame is stepped.
        EXPECT_EQ(storedStart(1), static_cast<long long>(now()) - (odd ? 60 : 0)) << "seed " << seed;
        seen.insert(odd);
    }
    EXPECT_EQ(seen.size(), 2u);
    // With true the start is exactly now, so the value is exactly the minimum and needs no
    // allowance for a head start.
    jackpot->resetJackpot(true);
    EXPECT_EQ(storedStart(1), static_cast<long long>(now()));
    EXPECT_EQ(jackpot->getCurrentJackpotValue(), 1000000);
}

TEST_F(JackpotSystemHandlerTest, TheMinuteDistributionSumsThePowersOfTheProbability) {
    // With a probability of 0.5, minute 0 gives 0.5, minute 1 adds 0.25 for 0.75, and minute 2
    // adds 0.125 for 0.875. The sum starts at the first power, which is why minute 0 is not zero.
    EXPECT_FLOAT_EQ(JackpotUtils::getDistributionValueForMinute(0.5f, 0), 0.5f);
    EXPECT_FLOAT_EQ(JackpotUtils::getDistributionValueForMinute(0.5f, 1), 0.75f);
    EXPECT_FLOAT_EQ(JackpotUtils::getDistributionValueForMinute(0.5f, 2), 0.875f);
    EXPECT_FLOAT_EQ(JackpotUtils::getDistributionValueForMinute(0.0f, 100), 0.0f);
    // Far minutes cost no more than the ones where the sum stops moving.
    EXPECT_FLOAT_EQ(JackpotUtils::getDistributionValueForMinute(0.5f, INT_MAX), 1.0f);
}

// --- Other players -------------------------------------------------------------------------------

TEST_F(JackpotSystemHandlerTest, AOneMinuteJackpotIsWonByAnotherPlayerWithinEveryMinute) {
    const ScopedJackpots jackpots({{5, "one_minute.json"}});
    std::vector<double> winTimes;
    const double start = now();
    for (int second = 0; second < 180; ++second) {
        const size_t before = events.wins.size();
        harness.stepSeconds(1.0);
        // A win is noticed only at the end of the one-second step it fell in, so its time can be
        // up to a second late. That is why the gap below may be 61 seconds and not 60.
        if (events.wins.size() > before) winTimes.push_back(now() - start);
    }
    // Three minutes of one-minute cycles must bring at least three wins. Without this the loop
    // over the gaps would pass on an empty list.
    ASSERT_GE(winTimes.size(), 3u);
    double previous = 0;
    for (double at : winTimes) {
        EXPECT_LE(at - previous, 61.0);
        previous = at;
    }
    // This walks the recorded events and not winTimes, which holds one entry per step even if a
    // step brought two wins.
    for (const JackpotWinNotificationData& win : events.wins) {
        EXPECT_EQ(win.gameId, 5);
        EXPECT_GE(win.amount, 60000);
        EXPECT_LE(win.amount, 120000);
    }
}

TEST_F(JackpotSystemHandlerTest, ACheckRestartsACycleWithAMinuteLeftAndAnnouncesItsValue) {
    const ScopedJackpots jackpots({{1, "hundred_minutes.json"}, {2, "hundred_minutes.json"}});
    // The two starts lie on either side of the limit: game 1 has 61 of its 6,000 seconds left and
    // game 2 has 60. They are written straight into the store after loading, so the test depends
    // on the handlers reading the start from there.
    setStart(1, now() - (6000 - 61));
    setStart(2, now() - (6000 - 60));
    // The value has to be read before the check, which restarts the cycle. With 5,940 of 6,000
    // seconds gone it is about 1,990,000.
    const int64_t ending = JackpotSystemHandler::getCurrentJackpotValue(2);
    // The check is called directly rather than waited for, so no frame runs and the clock stays
    // put for the exact comparisons below.
    JackpotSystemHandler::getInstance()->_checkJackpotWinStatus(0.0f);
    EXPECT_EQ(storedStart(1), static_cast<long long>(now()) - (6000 - 61)) << "61 seconds left: nothing";
    ASSERT_EQ(events.wins.size(), 1u);
    EXPECT_EQ(events.wins[0].gameId, 2);
    EXPECT_EQ(events.wins[0].amount, ending);
    const std::string name = events.wins[0].playerName;
    // rfind with position 0 tests for a prefix. It is an ASSERT because the next statement skips
    // the six letters of "Player" and would read past the end of a shorter name.
    ASSERT_EQ(name.rfind("Player", 0), 0u) << name;
    const long number = std::strtol(name.c_str() + 6, nullptr, 10);
    EXPECT_GE(number, 200000);
    EXPECT_LE(number, 1000000);
    // Only "less than" is asked, because an automatic restart may begin one percent in, at
    // 1,010,000 instead of 1,000,000.
    EXPECT_LT(JackpotSystemHandler::getCurrentJackpotValue(2), ending) << "a new cycle";
    EXPECT_EQ(lastCheck(), static_cast<long long>(now()));
}

TEST_F(JackpotSystemHandlerTest, ACertainWinIsScheduledForEveryJackpotAtEachCheck) {
    const ScopedJackpots jackpots({{1, "always_won.json"}, {2, "always_won.json"}}, 600);
    harness.stepSeconds(JackpotSystemHandler::kCheckInterval);  // the first check
    // Wins up to and including the first check are dropped, so that only those scheduled by that
    // check are counted.
    events.wins.clear();
    // The window closes half a second before the second check, which would schedule wins of its
    // own.
    harness.stepSeconds(JackpotSystemHandler::kCheckInterval - 0.5);
    // A multiset keeps duplicates, so a game that won twice would fail the comparison, while the
    // order of the two wins does not matter.
    std::multiset<int> games;
    for (const auto& win : events.wins) games.insert(win.gameId);
    EXPECT_EQ(games, (std::multiset<int>{1, 2}));
}

TEST_F(JackpotSystemHandlerTest, AResetCancelsAPendingFakeWinAndAnEndedCycleWinsAtTheNextTick) {
    const auto jackpot = handler("hundred_minutes.json", 3);
    jackpot->resetJackpot(true);
    jackpot->scheduleForFakePlayerWin(5);
    EXPECT_TRUE(jackpot->isFakeWinScheduled());
    harness.stepSeconds(2.0);
    // The first win was due 5 seconds after its scheduling, and 2 have passed. The new delay would
    // put it at second 12 instead.
    jackpot->scheduleForFakePlayerWin(10);  // replaces the delay, no second win
    jackpot->resetJackpot(true);
    EXPECT_FALSE(jackpot->isFakeWinScheduled());
    // These 15 seconds run to second 17, past both the first due time of 5 and the replaced one of
    // 12. A timer that survived the reset would show up here.
    harness.stepSeconds(15.0);
    EXPECT_TRUE(events.wins.empty());

    // A cycle already past its end leaves no range for the delay: the win comes at once.
    jackpot->setJackpotStartTime(now() - 7000, false);
    // The cycle lasts 6,000 seconds and began 7,000 ago, so it ended 1,000 seconds back and its
    // value rests at the maximum of 2,000,000.
    jackpot->scheduleForFakePlayerWin(-1);
    harness.step(2);
    ASSERT_EQ(events.wins.size(), 1u);
    EXPECT_EQ(events.wins[0].amount, 2000000);
    EXPECT_EQ(storedStart(3), static_cast<long long>(now())) << "restarted at once";
}

// --- Catch-up -------------------------------------------------------------------------------------

TEST_F(JackpotSystemHandlerTest, TheTimeAwayIsCaughtUpMinuteByMinute) {
    // Both 240-minute cycles without other players, the app away for 30 minutes.
    setLastCheck(now() - 30 * 60);
    // Game 1 is 100 minutes into its 240, so the 30 minutes away fit into the 140 left and the
    // cycle goes on. Game 2 has only 20 minutes left, less than the absence, so it starts again.
    setStart(1, now() - 100 * 60);
    setStart(2, now() - 220 * 60);  // 20 minutes left
    // Game 3 has a start that cannot be read and game 4 has none at all. Both are expected to
    // begin a new cycle instead of being caught up.
    store()->setString(startKey(3), "not a number");
    std::map<int, std::string> files;
    for (int game : {1, 2, 3, 4}) files[game] = jackpotFixture("min_bet.json");
    JackpotSystemHandler::initialize(files);
    // The start goes back by the time away once more: the absence counts twice.
    EXPECT_EQ(storedStart(1), static_cast<long long>(now()) - 130 * 60);
    for (int restarted : {2, 3, 4}) {
        const long long start = storedStart(restarted);
        // The random engine is not seeded here, so both outcomes of the draw are allowed: exactly
        // now, or one percent of 14,400 seconds earlier, which is 144.
        EXPECT_TRUE(start == static_cast<long long>(now()) || start == static_cast<long long>(now()) - 144)
            << "game " << restarted << " starts anew at " << start;
    }
    EXPECT_EQ(events.resets, 0) << "the start-up posts no reset";
    // Game 2 ran out during the absence, yet the catch-up restarts it without announcing a win.
    EXPECT_TRUE(events.wins.empty());
}

TEST_F(JackpotSystemHandlerTest, TheFirstRunStartsEveryJackpot) {
    JackpotSystemHandler::initialize({{1, jackpotFixture("hundred_minutes.json")}});
    // Nothing is stored yet, so the game gets a fresh start: now, or 60 seconds earlier after an
    // odd draw. The same one percent explains the upper value of 1,010,000 below.
    EXPECT_NEAR(static_cast<double>(storedStart(1)), now(), 60.0);
    EXPECT_GE(JackpotSystemHandler::getCurrentJackpotValue(1), 1000000);
    EXPECT_LE(JackpotSystemHandler::getCurrentJackpotValue(1), 1010000);
}

TEST_F(JackpotSystemHandlerTest, AClockSetBackRestartsEveryJackpotAndTheCheckRunsOn) {
    // The last check lies an hour in the future, as after the clock was set back. Game 1's start
    // of 600 seconds ago would be usable on its own, and the 60-second tolerance below shows that
    // it is replaced all the same.
    setLastCheck(now() + 3600);
    setStart(1, now() - 600);
    JackpotSystemHandler::initialize({{1, jackpotFixture("hundred_minutes.json")}});
    EXPECT_NEAR(static_cast<double>(storedStart(1)), now(), 60.0);
    EXPECT_EQ(lastCheck(), static_cast<long long>(now())) << "no check time left in the future";
    // The extra tenth of a second carries the clock just beyond the interval, so the timer has
    // fired while now() should still be in the second that was stored.
    harness.stepSeconds(JackpotSystemHandler::kCheckInterval + 0.1);
    EXPECT_EQ(lastCheck(), static_cast<long long>(now())) << "the periodic check runs";
}

TEST_F(JackpotSystemHandlerTest, AFarClockJumpIsCaughtUpWithoutWalkingEachOfItsMinutes) {
    // A cycle of 30,000,000 minutes, 10 minutes in, and the app away for 16,666,666 minutes:
    // the walk ends once the chance stops growing, and the start moves back by the absence.
    setLastCheck(now() - 1e9);
    setStart(1, now() - 600);
    JackpotSystemHandler::initialize({{1, jackpotFixture("long_cycle.json")}});
    // The absence counts in whole minutes: 1e9 seconds are 16,666,666 minutes and 40 seconds, and
    // the 40 seconds are dropped. The earlier 10 minutes are added to that.
    EXPECT_EQ(storedStart(1), static_cast<long long>(now()) - (10LL + 16666666LL) * 60);
    // An absence longer than the cycle has left restarts it.
    setLastCheck(now() - 2e9);
    // About 13,333,324 minutes are left by now, and 2e9 seconds are 33,333,333 minutes, so the
    // cycle cannot have lasted. The tolerance below is one percent of its 1,800,000,000 seconds.
    JackpotSystemHandler::onEnterForeground();
    EXPECT_NEAR(static_cast<double>(storedStart(1)), now(), 18000000.0);
    EXPECT_EQ(JackpotSystemHandler::getCurrentJackpotValue(1) < 2000, true);
}

TEST_F(JackpotSystemHandlerTest, AReloadKeepsAnUnchangedCycleAndAnnouncesTheReset) {
    const ScopedJackpots jackpots({{1, "hundred_minutes.json"}}, 600);
    harness.advanceClock(300);  // no frames: no check in between
    JackpotSystemHandler::reinnitializeJackpots(
        {{1, jackpotFixture("hundred_minutes.json")}, {2, jackpotFixture("min_bet.json")}});
    // The 300 seconds count once: 600 + 300 = 900 are gone and 5,100 are left. Unlike at start-up,
    // the stored start is not moved back by the time since the last check.
    EXPECT_EQ(JackpotSystemHandler::getJackpotRemainingTime(1), 6000 - 900);
    EXPECT_TRUE(JackpotSystemHandler::isJackpotConfigured(2));
    EXPECT_EQ(events.resets, 1);
    EXPECT_EQ(lastCheck(), static_cast<long long>(now()));
}

TEST_F(JackpotSystemHandlerTest, TheBackgroundStopsOnlyTheCheckAndTheForegroundCatchesUp) {
    const ScopedJackpots jackpots({{1, "hundred_minutes.json"}}, 600);
    JackpotSystemHandler::onEnterBackground();
    const long long stored = lastCheck();
    EXPECT_EQ(stored, static_cast<long long>(now()));
    // The store was flushed: a fresh one reads the time back from the file as well.
    harness.stepSeconds(JackpotSystemHandler::kCheckInterval + 1.0);
    EXPECT_EQ(lastCheck(), stored) << "no check in the background";
    // The connection poll goes on.
    setDeviceOnline(false);
    harness.stepSeconds(JackpotSystemHandler::kConnectionPollInterval);
    // The fixture begins online, so the poll that finds the device offline makes the first and
    // only entry.
    EXPECT_EQ(events.states, std::vector<bool>{false});

    JackpotSystemHandler::onEnterForeground();
    EXPECT_EQ(events.resets, 1);
    harness.stepSeconds(JackpotSystemHandler::kCheckInterval + 0.1);
    EXPECT_EQ(lastCheck(), static_cast<long long>(now())) << "the check runs again";
}

// --- Network --------------------------------------------------------------------------------------

TEST_F(JackpotSystemHandlerTest, TheNetworkStateIsAnnouncedOnlyWhenItChanges) {
    // The fixture's constructor has put the device online, so it has to go offline before
    // initialize takes its first look.
    setDeviceOnline(false);
    // The map is empty, so the test also shows that the connection poll runs without a jackpot.
    JackpotSystemHandler::initialize({});
    // A new system takes itself to be online, so finding the device offline at the start already
    // counts as a change.
    EXPECT_EQ(events.states, std::vector<bool>{false}) << "offline at the start";
    harness.stepSeconds(JackpotSystemHandler::kConnectionPollInterval * 2);
    EXPECT_EQ(events.states.size(), 1u) << "no change, no event";
    setDeviceOnline(true);
    harness.stepSeconds(JackpotSystemHandler::kConnectionPollInterval);
    EXPECT_EQ(events.states, (std::vector<bool>{false, true}));
    EXPECT_TRUE(JackpotSystemHandler::getConnectionState());
}

// --- Files ------------------------------------------------------------------------------------------

TEST_F(JackpotSystemHandlerTest, ARefusedFileLeavesItsGameWithoutAJackpotAndEveryFileIsLogged) {
    JackpotSystemHandler::initialize({{1, jackpotFixture("truncated.json")},
                                      {2, jackpotFixture("hundred_minutes.json")},
                                      {3, jackpotFixture("missing.json")}});
    EXPECT_FALSE(JackpotSystemHandler::isJackpotConfigured(1));
    EXPECT_TRUE(JackpotSystemHandler::isJackpotConfigured(2));
    EXPECT_FALSE(JackpotSystemHandler::isJackpotConfigured(3));
    const std::string good = engine::FileUtils::getInstance()->readText(jackpotFixture("hundred_minutes.json"));
    const std::string bad = engine::FileUtils::getInstance()->readText(jackpotFixture("truncated.json"));
    std::vector<std::string> lines;
    for (const std::string& line : javaPart->crashLogLines()) {
        // The crash log may hold other lines as well, so only those with this prefix are kept.
        if (line.rfind("HasParseError", 0) == 0) lines.push_back(line);
    }
    // One line is expected per file, good or bad. They come in the order of the game ids, because
    // the files are passed in an ordered map: truncated, good, missing.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("HasParseError: true, ParseError: ", 0), 0u) << lines[0];
    // The number of the parse error is left open, and the rest of the line is matched in full.
    // Type 0 is RapidJSON's null type, which the failed document has, and type 3 below is its
    // object type.
    EXPECT_NE(lines[0].find(", Json Type: 0, FileContentLength: " + std::to_string(bad.size()) +
                            ", FileContent: " + bad + ", "),
              std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[1], "HasParseError: false, ParseError: 0, Json Type: 3, FileContentLength: " +
                            std::to_string(good.size()) + ", FileContent: " + good + ", ");
    // The missing file gives empty text, and RapidJSON reports an empty document as a parse error.
    // It is therefore logged like the damaged one, with length 0.
    EXPECT_EQ(lines[2].rfind("HasParseError: true, ", 0), 0u) << "an unreadable file is empty text";
    EXPECT_NE(lines[2].find("FileContentLength: 0, FileContent: , "), std::string::npos);
}

TEST_F(JackpotSystemHandlerTest, QueriesNeedAConfiguredGameAndAddNone) {
    const ScopedJackpots jackpots({{7, "min_bet.json"}}, 600);
    EXPECT_TRUE(JackpotSystemHandler::getJackpotModel(7)->isMinBetEligibility());
    EXPECT_EQ(JackpotSystemHandler::getJackpotModel(7)->minBet, 500);
    EXPECT_EQ(JackpotSystemHandler::getMinJackpotValue(7), 100000);
    EXPECT_EQ(JackpotSystemHandler::getMaxJackpotValue(7), 900000);
    EXPECT_EQ(JackpotSystemHandler::getJackpotRemainingTime(7), 240 * 60 - 600);
    JackpotSystemHandler::restartJackpot(7);
    EXPECT_EQ(JackpotSystemHandler::getCurrentJackpotValue(7), 100000);
    EXPECT_EQ(events.resets, 1);
    // EXPECT_THROW would prove only the type of the exception. The catch block also lets the test
    // look at the message.
    try {
        JackpotSystemHandler::getCurrentJackpotValue(8);
        ADD_FAILURE() << "an unconfigured game was answered";
    } catch (const engine::ContractViolation& violation) {
        EXPECT_NE(std::string(violation.what()).find("Jackpot is not configured for the game"), std::string::npos);
    }
    // The refused query must not have left an entry behind for game 8, as a lookup that inserts
    // missing keys would.
    EXPECT_FALSE(JackpotSystemHandler::isJackpotConfigured(8));
}

TEST_F(JackpotSystemHandlerTest, DestroyingTheSystemFreesItsJackpotsWithTheirTimers) {
    JackpotSystemHandler::initialize({{1, jackpotFixture("always_won.json")}});
    JackpotSystemHandler::getInstance()->_checkJackpotWinStatus(0.0f);  // a fake win pending
    JackpotSystemHandler::destroyInstance();
    // Frames go on for two whole check intervals, so a fake-win timer or periodic check that
    // outlived the system would still get its chance to fire.
    harness.stepSeconds(JackpotSystemHandler::kCheckInterval * 2);
    EXPECT_TRUE(events.wins.empty());
    EXPECT_FALSE(JackpotSystemHandler::isJackpotConfigured(1)) << "a new system starts empty";
    EXPECT_TRUE(JackpotSystemHandler::getConnectionState());
}

}  // namespace
