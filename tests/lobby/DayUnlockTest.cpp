/*
 * Checks how games locked by played days are counted, opened and announced. A test sets the clock
 * to a local time and then loads the catalogue or sends the foreground event, either of which runs
 * the day check; the background event schedules the reminder. The state of a game is a day count
 * and a stamp in the key-value store. For any days the stamp is the last counted day, for days in
 * a row it is the first day of the run, so the same visits can leave different stamps.
 */
#include <set>
#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "lobby/LevelUnlockHandler.h"

namespace {

using namespace cataloguetest;

// The two unlock fields are written last and replace entries of the same name in `extra`.
ValueMap anyDays(int days, ValueMap extra = {}) {
    extra["UnlockDaysIsConsecutive"] = Value(false);
    extra["UnlockDays"] = Value(days);
    return extra;
}

ValueMap daysInARow(int days, ValueMap extra = {}) {
    extra["UnlockDaysIsConsecutive"] = Value(true);
    extra["UnlockDays"] = Value(days);
    return extra;
}

// Days are local calendar days: each test names its time zone and sets the clock to local times.
class DayUnlockTest : public CatalogueTest {
protected:
    // Uses the time zone in force at the call, so a test creates its TimeZone before it sets the
    // clock.
    void at(int year, int month, int day, int hour, int minute = 0) {
        harness.clock().set(TimeZone::localMs(year, month, day, hour, minute));
    }
    // A stamp is local midnight in seconds plus one: in UTC, 2 March 2026 starts at 1772409600 and
    // its stamp is 1772409601. The hour of the check does not enter into it.
    static int64_t dayStamp(int year, int month, int day) { return TimeZone::localMs(year, month, day, 0) / 1000 + 1; }
    static void foreground() {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LevelUnlockHandler::kForegroundEvent);
    }
    static void background() {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LevelUnlockHandler::kBackgroundEvent);
    }
    // A missing key reads as 0, so a test that cares whether the key exists asks hasKey() instead.
    static int counted(int levelId) { return store()->getInt("LEVEL_UNLOCK_DAYLEVEL_" + std::to_string(levelId), 0); }
    static int64_t stamp(int levelId) { return store()->getInt64("LEVEL_UNLOCK_TIME_" + std::to_string(levelId), 0); }
    static bool open(int levelId) {
        return LevelConfigHandler::getLevelUnlockStatus(levelId, 0) == LevelUnlockStatus::Unlocked;
    }
    // The day-unlock state of a game: counted days and the stamp's day.
    void expectCount(int levelId, int days, int64_t expectedStamp) {
        EXPECT_EQ(counted(levelId), days);
        EXPECT_EQ(stamp(levelId), expectedStamp);
    }

    // The default zone for tests that name none. A TimeZone made in a test body takes over from it
    // and, being destroyed before the fixture, puts UTC back.
    TimeZone zone{"UTC0"};
};

TEST_F(DayUnlockTest, AnyDaysCountEachLaterDayOnceAndOpenTheGameOnce) {
    at(2026, 3, 2, 10);
    initializeWith({row(3, anyDays(3)), row(4)});
    expectCount(3, 1, dayStamp(2026, 3, 2));
    EXPECT_EQ(LevelConfigHandler::getRemainingUnlockDaysForLevel(3), 2);
    EXPECT_FALSE(store()->hasKey("LEVEL_UNLOCK_TIME_4")) << "no day-unlock settings, no keys";

    at(2026, 3, 2, 18);
    foreground();
    foreground();
    LevelConfigHandler::refreshLevelConfig();
    expectCount(3, 1, dayStamp(2026, 3, 2));

    // Three days after the last counted one, yet the count goes up by one only, from 1 to 2: days
    // without a visit are not made up for, and they do not reset anything either.
    at(2026, 3, 5, 9);
    foreground();
    foreground();
    expectCount(3, 2, dayStamp(2026, 3, 5));
    EXPECT_FALSE(open(3));
    EXPECT_TRUE(LevelConfigHandler::getReadyLevels().empty());

    // One minute before midnight still belongs to 9 March. It is the third counted day, which
    // reaches the required 3 and opens the game.
    at(2026, 3, 9, 23, 59);
    foreground();
    expectCount(3, 3, dayStamp(2026, 3, 9));
    EXPECT_TRUE(open(3));
    EXPECT_EQ(LevelConfigHandler::getRemainingUnlockDaysForLevel(3), 0);
    EXPECT_EQ(LevelConfigHandler::getReadyLevels(), (std::vector<int>{3}));

    at(2026, 3, 12, 9);
    foreground();
    LevelConfigHandler::refreshLevelConfig();
    EXPECT_EQ(LevelConfigHandler::getUnlockedLevels(), (std::vector<int>{3}));
    EXPECT_EQ(counted(3), 3) << "an open game counts no further";
    LevelConfigHandler::clearUnlockedLevels();
    EXPECT_TRUE(LevelConfigHandler::getUnlockedLevels().empty());
}

TEST_F(DayUnlockTest, AMissedDayRestartsARunOfDaysInARow) {
    at(2026, 3, 2, 8);
    initializeWith({row(2, daysInARow(3))});
    at(2026, 3, 3, 20);
    foreground();
    // The stamp stays on the first day of the run and the count follows from the distance: 3 March
    // is 1 day after 2 March, so the count is 2.
    expectCount(2, 2, dayStamp(2026, 3, 2));
    EXPECT_EQ(LevelConfigHandler::getLevelUnlockStatus(2, 0), LevelUnlockStatus::LockedByConsecutiveDays);

    // Nobody played on 4 March. The run starts again with 5 March as day 1, so 7 March is day 3
    // and opens the game.
    at(2026, 3, 5, 7);
    foreground();
    expectCount(2, 1, dayStamp(2026, 3, 5));
    at(2026, 3, 6, 7);
    foreground();
    at(2026, 3, 7, 7);
    foreground();
    EXPECT_TRUE(open(2));
}

TEST_F(DayUnlockTest, AClockSetBackTakesTheCountBack) {
    at(2026, 3, 2, 8);
    initializeWith({row(2, daysInARow(3)), row(3, anyDays(5)), row(4, daysInARow(4))});
    for (int day : {3, 4}) {
        at(2026, 3, day, 8);
        foreground();
    }
    at(2026, 3, 7, 8);
    foreground();
    // Game 2 finished its run on 4 March and is open, so the gap up to 7 March does not restart
    // it. Game 3 counted 2, 3, 4 and 7 March, which makes 4 of its 5 days.
    expectCount(2, 3, dayStamp(2026, 3, 2));
    expectCount(3, 4, dayStamp(2026, 3, 7));
    EXPECT_TRUE(open(2));
    EXPECT_EQ(LevelConfigHandler::getUnlockedLevels(), (std::vector<int>{2}));

    // Back to the run's first day: days passed 0, so the run counts that one day.
    at(2026, 3, 2, 12);
    foreground();
    expectCount(2, 1, dayStamp(2026, 3, 2));
    // An open game is locked again when its count falls below the required days, and it also
    // leaves the list of unlocked games.
    EXPECT_FALSE(open(2));
    EXPECT_TRUE(LevelConfigHandler::getUnlockedLevels().empty());
    // Before the last counted day: any days start again today.
    expectCount(3, 1, dayStamp(2026, 3, 2));

    // Before the first day of a run no count is right: the run starts on that day.
    at(2026, 2, 27, 12);
    foreground();
    expectCount(4, 1, dayStamp(2026, 2, 27));
    expectCount(2, 1, dayStamp(2026, 2, 27));
}

TEST_F(DayUnlockTest, WestOfUtcLateEveningChecksCountOneDayAndNeverRestart) {
    TimeZone est("EST5");
    // 22:00 at five hours west of UTC is already 03:00 on 3 March in UTC. Days taken from UTC
    // would give the wrong stamp here.
    at(2026, 3, 2, 22);
    initializeWith({row(3, anyDays(3)), row(2, daysInARow(3))});
    expectCount(3, 1, dayStamp(2026, 3, 2));
    // A stamp later than the current time would look like a clock set back at the next check and
    // restart the count.
    EXPECT_LE(stamp(3), harness.clock().now() / 1000);

    at(2026, 3, 2, 23, 30);
    foreground();
    expectCount(3, 1, dayStamp(2026, 3, 2));
    expectCount(2, 1, dayStamp(2026, 3, 2));

    at(2026, 3, 3, 22);
    foreground();
    expectCount(3, 2, dayStamp(2026, 3, 3));
    at(2026, 3, 4, 23, 30);
    foreground();
    EXPECT_TRUE(open(3));
    EXPECT_TRUE(open(2));
}

TEST_F(DayUnlockTest, ADailyEveningCheckWestOfUtcReachesItsRun) {
    TimeZone est("EST5");
    at(2026, 3, 2, 21);
    initializeWith({row(2, daysInARow(3))});
    // 21:00 here is 02:00 UTC of the next day. Visits on 2, 3 and 4 March still have to make a run
    // of exactly 3.
    for (int day : {3, 4}) {
        at(2026, 3, day, 21);
        foreground();
    }
    expectCount(2, 3, dayStamp(2026, 3, 2));
    EXPECT_TRUE(open(2));
}

TEST_F(DayUnlockTest, DaysAroundADaylightSavingChangeAreCalendarDays) {
    TimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
    // 8 March 2026 has 23 hours: 00:30 the next day is 23 hours after 00:30 on it.
    at(2026, 3, 8, 0, 30);
    initializeWith({row(3, anyDays(9)), row(2, daysInARow(9))});
    at(2026, 3, 9, 0, 30);
    foreground();
    // From the stamp to this check less than 24 hours pass, so dividing seconds by 86400 would
    // give 0 days and leave both counts at 1.
    expectCount(3, 2, dayStamp(2026, 3, 9));
    expectCount(2, 2, dayStamp(2026, 3, 8));

    // 1 November 2026 has 25 hours: 23:30 on it is more than 24 hours after its start.
    at(2026, 11, 1, 0, 30);
    LevelConfigHandler::refreshLevelConfig();
    // The refresh has already counted 1 November, so the late check on the same day must add
    // nothing, though more than 86400 seconds lie between the stamp and it.
    const int countedBefore = counted(3);
    at(2026, 11, 1, 23, 30);
    foreground();
    EXPECT_EQ(counted(3), countedBefore);
    EXPECT_EQ(stamp(3), dayStamp(2026, 11, 1));
}

TEST_F(DayUnlockTest, StampsAreStoredInSixtyFourBitsAndOldOnesReadUnchanged) {
    at(2026, 3, 3, 9);
    // Writes the stamp as a 32-bit value, which still has room for a date in 2026. It has to read
    // as 2 March, so that 3 March becomes day 2.
    store()->setInt("LEVEL_UNLOCK_TIME_3", static_cast<int>(dayStamp(2026, 3, 2)));
    store()->setInt("LEVEL_UNLOCK_DAYLEVEL_3", 1);
    initializeWith({row(3, anyDays(5))});
    expectCount(3, 2, dayStamp(2026, 3, 3));

    at(2040, 1, 2, 9);
    LevelConfigHandler::refreshLevelConfig();
    at(2040, 1, 3, 9);
    foreground();
    // Days 3 and 4 are counted in 2040, past January 2038, where seconds no longer fit a signed
    // 32-bit number. Asking for 5 days keeps the game locked, so it goes on counting.
    expectCount(3, 4, dayStamp(2040, 1, 3));
    EXPECT_GT(stamp(3), int64_t{2147483647});
}

class DayUnlockReminderTest : public DayUnlockTest {
protected:
    DayUnlockReminderTest() {
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "Reminders");
    }
    static const LocalNotificationModel* reminder() { return notification("LevelUnlockNotification"); }
};

TEST_F(DayUnlockReminderTest, TheFirstLockedGameOfTheLobbyWithAReminderTimeIsAnnounced) {
    at(2026, 3, 2, 8);
    // In lobby order, game 5 has a reminder time of 0 and is passed over, game 2 has no lock, and
    // game 6 is the first that fits. Its time of 5 minutes gives the delay of 300 seconds, and
    // with day 1 of 4 counted its text says 3.
    initializeWith({row(5, anyDays(3, {{"level_index", Value(1)}, {"UnlockDaysNotificationTime", Value(0)}})),
                    row(2, {{"level_index", Value(2)}}),
                    row(6, daysInARow(4, {{"level_index", Value(3)},
                                          {"UnlockDaysNotificationTime", Value(5)},
                                          {"LevelName", Value("Six")}})),
                    row(1, anyDays(9, {{"level_index", Value(4)}, {"LevelName", Value("One")}}))});
    background();
    ASSERT_NE(reminder(), nullptr);
    EXPECT_DOUBLE_EQ(reminder()->getDelay(), 300.0);
    EXPECT_FALSE(reminder()->getShouldLoop());
    const std::set<std::string> texts{"one:3| in a row |Six", "two:3| in a row |Six", "three:3| in a row |Six"};
    EXPECT_EQ(texts.count(reminder()->getBodyText()), 1u) << reminder()->getBodyText();

    // The text is drawn from the engine's seeded generator: one seed, one text; the seeds reach every text.
    std::set<std::string> seen;
    // Each seed is used twice and must give the same text both times. The 30 seeds together have
    // to reach the three texts, so a fixed choice would fail as well.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        engine::Random::seed(seed);
        background();
        const std::string first = reminder()->getBodyText();
        engine::Random::seed(seed);
        background();
        EXPECT_EQ(reminder()->getBodyText(), first);
        seen.insert(first);
    }
    EXPECT_EQ(seen, texts);

    // Once level 6 is open the reminder moves on to level 1, with the default hour.
    for (int day : {3, 4, 5}) {
        at(2026, 3, day, 8);
        foreground();
    }
    background();
    ASSERT_NE(reminder(), nullptr);
    EXPECT_DOUBLE_EQ(reminder()->getDelay(), 3600.0);
    EXPECT_NE(reminder()->getBodyText().find("| |One"), std::string::npos) << reminder()->getBodyText();
    // After dozens of background events one notification is left: a new reminder replaces the old
    // one instead of joining it.
    EXPECT_EQ(LocalNotificationHandler::getInstance()->getNotifications().size(), 1u);
}

TEST_F(DayUnlockReminderTest, NoLockedGameNoReminder) {
    at(2026, 3, 2, 8);
    // Repeated because the fixture took the install time from the clock before at() moved it;
    // without this the game's age in days would be off.
    installedDaysAgo(0);
    // Game 1 has no lock, game 2 needs a single day and opens at the first check, and game 3 is
    // locked but waits for the second day after the install.
    initializeWith({row(1), row(2, anyDays(1)), row(3, anyDays(4, {{"DaysPostInstall", Value(2)}}))});
    background();
    EXPECT_EQ(reminder(), nullptr) << "level 3 is held back, so not in the lobby list";
}

}  // namespace
