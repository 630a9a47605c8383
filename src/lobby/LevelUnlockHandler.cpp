/*
 * Keeps two stored values for a day-locked game, a day count and a day stamp, and moves them when
 * records arrive or the foreground event fires. A pass first starts missing counts, then applies
 * one of two counting rules, and compares the open state before and after to collect games that
 * have just opened. The open state itself is not stored: it is derived from the count and the
 * record's requirement, so new records can change the answer. The background event reads the same
 * counts to register a reminder.
 */
#include "lobby/LevelUnlockHandler.h"

#include <algorithm>
#include <ctime>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "engine/base/Random.h"
#include "engine/services/KeyValueStore.h"
#include "lobby/LevelConfigModel.h"
#include "lobby/scene/LevelUnlockCongratulationUI.h"
#include "lobby/scene/LevelUnlockUI.h"
#include "services/notifications/LocalNotificationHandler.h"

namespace {

constexpr double kSecondsPerMinute = 60.0;

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

std::string keyOf(const char* prefix, int levelId) { return prefix + std::to_string(levelId); }

int64_t now() { return static_cast<int64_t>(CommonModuleUtils::getCurrentTimeInSeconds()); }

// Days since 1970-01-01 of a proleptic Gregorian date (month 1 to 12).
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last. 1970-01-01 becomes year 1969, era 4, year of era 369, day of year 306, which
    // ends as day 0.
    year -= month <= 2 ? 1 : 0;
    // Integer division rounds towards zero; the shift by 399 makes negative years round down, so
    // yearOfEra stays within 0 to 399.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    // March is month 0 here and February 11. The formula gives the days before the month: April,
    // month 1, gives 155 / 5 = 31.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Numbers the local calendar date instead of dividing seconds by 86400, which would cut days at
// UTC midnight.
int64_t localDayNumber(int64_t time) {
    const std::time_t value = static_cast<std::time_t>(time);
    std::tm fields{};
    localtime_r(&value, &fields);
    return daysFromCivil(fields.tm_year + 1900LL, fields.tm_mon + 1LL, fields.tm_mday);
}

}  // namespace

LevelUnlockHandler::LevelUnlockHandler(const LevelConfigHandler* levelConfigHandler)
    : m_levelConfigHandler(levelConfigHandler) {}

void LevelUnlockHandler::initialize(const LevelConfigHandler::Records& records) {
    // Both callbacks hold this, so the registrations must not outlive the handler; as members they
    // go with it.
    m_foregroundListener = ListenerRegistration::addCustomEventListener(
        kForegroundEvent, [this](engine::CustomEvent*) { checkAndUpdateLevelUnlockStatus(); }, 1);
    m_backgroundListener = ListenerRegistration::addCustomEventListener(
        kBackgroundEvent, [this](engine::CustomEvent*) { scheduleLocalNotification(); }, 1);
    m_levelConfigs = records;
    checkAndUpdateLevelUnlockStatus();
}

void LevelUnlockHandler::refreshData(const LevelConfigHandler::Records& records) {
    m_levelConfigs = records;
    checkAndUpdateLevelUnlockStatus();
}

// The pointer is borrowed from m_levelConfigs, so do not keep it across refreshData, which
// replaces the records.
const LevelConfigModel* LevelUnlockHandler::findRecord(int levelId) const {
    const auto found = m_levelConfigs.find(levelId);
    return found == m_levelConfigs.end() ? nullptr : found->second.get();
}

int LevelUnlockHandler::getCountedDays(int levelId) const {
    return store()->getInt(keyOf(kUnlockDayLevelKeyPrefix, levelId), 0);
}

void LevelUnlockHandler::setCountedDays(int levelId, int days) {
    store()->setInt(keyOf(kUnlockDayLevelKeyPrefix, levelId), days);
}

void LevelUnlockHandler::storeTodayStamp(int levelId) {
    // 64 bits: a 32-bit stamp ends in 2038. Stamps stored in 32 bits read the same.
    store()->setInt64(keyOf(kUnlockTimeKeyPrefix, levelId), dayStampOf(now()));
}

// A count never stored reads as 0. With 3 days required, a count of 2 is locked and 3 is open.
bool LevelUnlockHandler::isLevelUnlocked(int levelId) const {
    const LevelConfigModel* record = findRecord(levelId);
    return record == nullptr || !record->m_hasUnlockDays || getCountedDays(levelId) >= record->m_unlockDays;
}

// 5 days required and 2 counted leave 3. The difference is not clamped, so it falls below zero
// when new records require fewer days than were already counted.
int LevelUnlockHandler::getRemainingUnlockDaysForLevel(int levelId) const {
    const LevelConfigModel* record = findRecord(levelId);
    if (record == nullptr || !record->m_hasUnlockDays) {
        return 0;
    }
    return record->m_unlockDays - getCountedDays(levelId);
}

// A missing stamp reads as 0, a day around 1970, and gives a huge distance. The update pass avoids
// this by calling setupLevelUnlock first.
int LevelUnlockHandler::getDaysPassedSinceLastSavedTimeForLevel(int levelId) const {
    const int64_t stamp = store()->getInt64(keyOf(kUnlockTimeKeyPrefix, levelId), 0);
    return calendarDaysBetween(stamp, now());
}

void LevelUnlockHandler::setupLevelUnlock(int levelId, bool force) {
    // The default -1 stands for "no stamp yet"; any other stored value keeps the running count
    // untouched.
    if (!force && store()->getInt64(keyOf(kUnlockTimeKeyPrefix, levelId), -1) != -1) {
        return;
    }
    storeTodayStamp(levelId);
    setCountedDays(levelId, 1);
}

void LevelUnlockHandler::checkAndUpdateLevelUnlockStatus() {
    for (const auto& [levelId, record] : m_levelConfigs) {
        if (!record->m_hasUnlockDays) {
            continue;
        }
        setupLevelUnlock(levelId, false);
        // Read after the setup, so a game that needs just 1 day is already open here and is not
        // reported as newly opened.
        const bool wasUnlocked = isLevelUnlocked(levelId);
        if (record->m_isUnlockDaysConsecutive) {
            checkAndUpdateForConsecutiveDayStatus(*record);
        } else {
            checkAndUpdateForNonConsecutiveDayStatus(*record);
        }
        // The id may still be listed from an earlier pass: if new records raise the requirement
        // from 3 to 4 and today is counted as day 4, the game opens again while listed.
        if (!wasUnlocked && isLevelUnlocked(levelId) &&
            std::find(m_newlyUnlockedLevels.begin(), m_newlyUnlockedLevels.end(), levelId) ==
                m_newlyUnlockedLevels.end()) {
            m_newlyUnlockedLevels.push_back(levelId);
        }
    }
    // After the counts moved: a game a clock change locked again is no longer newly open.
    m_newlyUnlockedLevels.erase(std::remove_if(m_newlyUnlockedLevels.begin(), m_newlyUnlockedLevels.end(),
                                               [this](int levelId) { return !isLevelUnlocked(levelId); }),
                                m_newlyUnlockedLevels.end());
    store()->flush();
}

// Example: a run starts on Monday with count 1. On Tuesday passed is 1, equal to the count, so the
// count becomes 2; a second look that day finds 1 against 2 and changes nothing. With Wednesday
// missed, Thursday gives passed 3 against 2, and the run restarts at 1 with Thursday's stamp.
void LevelUnlockHandler::checkAndUpdateForConsecutiveDayStatus(const LevelConfigModel& record) {
    // The stamp stays on the first day of the run: day c of the run is c - 1 days after it.
    const int levelId = record.m_levelId;
    const int counted = getCountedDays(levelId);
    const int passed = getDaysPassedSinceLastSavedTimeForLevel(levelId);
    const bool unlocked = isLevelUnlocked(levelId);
    if (passed < 0) {
        // Today lies before the run began: no count of it can be right, so the run starts today.
        setupLevelUnlock(levelId, true);
    } else if (passed == counted) {
        // An open game's count stands still, so days missed later do not lock it.
        if (!unlocked) {
            setCountedDays(levelId, counted + 1);
        }
    } else if (passed > counted) {
        if (!unlocked) {
            setupLevelUnlock(levelId, true);
        }
    } else if (passed < counted - 1) {
        // The clock went back to a day within the run, so the count shrinks to match: count 4 with
        // passed 1 becomes 2. This applies to open games too and can lock them again.
        setCountedDays(levelId, passed + 1);
    }
}

// A gap of any length adds a single day: a stamp of Monday with count 1, seen again on Friday,
// gives count 2 and Friday's stamp.
void LevelUnlockHandler::checkAndUpdateForNonConsecutiveDayStatus(const LevelConfigModel& record) {
    // The stamp moves to each counted day.
    const int levelId = record.m_levelId;
    const int passed = getDaysPassedSinceLastSavedTimeForLevel(levelId);
    if (passed >= 1) {
        if (!isLevelUnlocked(levelId)) {
            setCountedDays(levelId, getCountedDays(levelId) + 1);
            // Without the moved stamp, each further foreground event on the same day would add
            // another day.
            storeTodayStamp(levelId);
        }
    } else if (passed < 0) {
        // A stamp in the future would block counting until that day came round, so the count
        // restarts at 1 from today, even for an open game.
        setupLevelUnlock(levelId, true);
    }
}

std::vector<int> LevelUnlockHandler::getReadyLevels() const {
    std::vector<int> ready;
    for (const auto& [levelId, record] : m_levelConfigs) {
        if (record->m_hasUnlockDays && isLevelUnlocked(levelId)) {
            ready.push_back(levelId);
        }
    }
    return ready;
}

void LevelUnlockHandler::scheduleLocalNotification() {
    const int activeCount = m_levelConfigHandler->getActiveLevelCount();
    for (int position = 0; position < activeCount; ++position) {
        const int levelId = m_levelConfigHandler->getLevelIdForIndex(position);
        if (isLevelUnlocked(levelId)) {
            continue;
        }
        const LevelConfigModel* record = findRecord(levelId);
        if (record == nullptr || record->m_unlockDaysNotificationTime < 1) {
            continue;
        }
        // The record's time is in minutes, so 90 becomes 5400 seconds. The return that follows
        // keeps it to one reminder; games with a time below 1 were passed over in favour of the
        // next locked one.
        LocalNotificationHandler::registerLocalNotification(
            kNotificationKey, getNotificationString(levelId, getRemainingUnlockDaysForLevel(levelId)),
            record->m_unlockDaysNotificationTime * kSecondsPerMinute, false);
        return;
    }
}

std::string LevelUnlockHandler::getNotificationString(int levelId, int remainingDays) const {
    // The remainder is 0 to 2, so the key ends in 1, 2 or 3.
    const int variant = static_cast<int>(engine::Random::engine()() % 3) + 1;
    const std::string key = CommonModuleUtils::getStdStringWithFormat("LEVEL_CONFIG_NOTIFICATION_%d", variant);
    const LevelConfigModel* record = findRecord(levelId);
    const std::string days = CommonModuleUtils::getStringFromInt(remainingDays);
    // The value carries its own spaces on both sides, and the plain case is a single space, so the
    // localized text must not add spaces around this argument.
    const char* inARow = record != nullptr && record->m_isUnlockDaysConsecutive ? " in a row " : " ";
    const std::string name = record != nullptr ? record->m_levelName : std::string();
    return LocalizationHandler::getLocalizedValue(key, 3, days.c_str(), inARow, name.c_str());
}

int64_t LevelUnlockHandler::dayStampOf(int64_t time) {
    const std::time_t value = static_cast<std::time_t>(time);
    std::tm fields{};
    localtime_r(&value, &fields);
    fields.tm_hour = 0;
    fields.tm_min = 0;
    fields.tm_sec = 1;
    // Whether daylight saving applies at that hour is for the time zone to say.
    fields.tm_isdst = -1;
    const std::time_t stamp = std::mktime(&fields);
    // At exactly 00:00:00 the stamp would lie one second ahead, so the smaller value is taken. If
    // mktime fails, the time itself serves: it lies on the same local day, and only the day
    // matters for the distance.
    return stamp == static_cast<std::time_t>(-1) ? time : std::min<int64_t>(stamp, time);
}

// From Monday 23:50 to Tuesday 00:10 is 1 day, though only 20 minutes passed.
int LevelUnlockHandler::calendarDaysBetween(int64_t from, int64_t to) {
    return static_cast<int>(localDayNumber(to) - localDayNumber(from));
}

void LevelUnlockHandler::showLevelUnlockUI(engine::Node* parent, std::function<void()> onDone, int levelId,
                                           LevelUnlockStatus status, int totalDays, int remainingDays) {
    // The placement that asked waits for onDone: a prompt that cannot show must not stall it.
    const std::function<void()> fallback = onDone;
    // onDone is moved away here, so the fallback needs the copy made above. An empty function is
    // skipped because calling one throws.
    if (LevelUnlockUI::createPopup(parent, std::move(onDone), levelId, status, totalDays, remainingDays) == nullptr &&
        fallback) {
        fallback();
    }
}

void LevelUnlockHandler::showLevelUnlockCongratulationUI(engine::Node* parent, std::function<void(bool)> onClosed,
                                                         int levelId) {
    // Copied before the move below, for the same reason as in showLevelUnlockUI.
    const std::function<void(bool)> fallback = onClosed;
    if (LevelUnlockCongratulationUI::createPopup(parent, std::move(onClosed), levelId) == nullptr && fallback) {
        fallback(false);
    }
}
