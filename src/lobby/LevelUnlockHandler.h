#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/ListenerRegistration.h"
#include "lobby/LevelConfigHandler.h"

class LevelConfigModel;

namespace engine {
class Node;
}

// Counts the days on which the player came back, per game that opens only after a number of
// days (any days, or days in a row), in the key-value store; answers whether such a game is
// open and how many days remain, collects the games a count has just opened for the
// congratulation prompt, and before the app goes to the background registers one reminder of
// the next game to open.
//
// A day is a calendar day of the device's local time: the stamp of a count is 00:00:01 local of
// the day it counted, and days passed are the local calendar days between that day and today,
// so a 23- or 25-hour day is still one day. A today before the stamp's day means the clock went back.
// The catalogue creates it; main thread only.
class LevelUnlockHandler {
public:
    static constexpr const char* kUnlockTimeKeyPrefix = "LEVEL_UNLOCK_TIME_";
    static constexpr const char* kUnlockDayLevelKeyPrefix = "LEVEL_UNLOCK_DAYLEVEL_";
    static constexpr const char* kForegroundEvent = "LEVEL_UNLOCK_NOTIFICATION";
    static constexpr const char* kBackgroundEvent = "LEVEL_BACKGROUND_NOTIFICATIONS";
    static constexpr const char* kNotificationKey = "LevelUnlockNotification";

    explicit LevelUnlockHandler(const LevelConfigHandler* levelConfigHandler);
    LevelUnlockHandler(const LevelUnlockHandler&) = delete;
    LevelUnlockHandler& operator=(const LevelUnlockHandler&) = delete;

    // Once, after the catalogue loaded: listens to the foreground and background events (for as
    // long as it lives), takes the records and counts today.
    void initialize(const LevelConfigHandler::Records& records);
    // After every catalogue load: the new records, and today counted.
    void refreshData(const LevelConfigHandler::Records& records);

    // True for a game without day-unlock settings, an id without a record included.
    bool isLevelUnlocked(int levelId) const;
    int getRemainingUnlockDaysForLevel(int levelId) const;
    // Local calendar days from the stamp's day to today; negative after the clock went back.
    int getDaysPassedSinceLastSavedTimeForLevel(int levelId) const;

    // Starts a game's count at day 1 today, when it has none yet or `force` is set.
    void setupLevelUnlock(int levelId, bool force);
    void checkAndUpdateLevelUnlockStatus();
    void checkAndUpdateForConsecutiveDayStatus(const LevelConfigModel& record);
    void checkAndUpdateForNonConsecutiveDayStatus(const LevelConfigModel& record);

    // Every day-locked game open now, in ascending id.
    std::vector<int> getReadyLevels() const;
    // Games the count opened that no congratulation has taken yet, in the order they opened.
    std::vector<int> getUnlockedLevels() const { return m_newlyUnlockedLevels; }
    void clearUnlockedLevels() { m_newlyUnlockedLevels.clear(); }

    // The reminder of the first still locked game of the lobby list with a reminder time.
    void scheduleLocalNotification();
    std::string getNotificationString(int levelId, int remainingDays) const;

    // The day-unlock prompt of one game over `parent`; onDone runs once it has closed. A prompt
    // that cannot be shown (no parent, no scene) runs onDone at once, so the caller moves on.
    static void showLevelUnlockUI(engine::Node* parent, std::function<void()> onDone, int levelId,
                                  LevelUnlockStatus status, int totalDays, int remainingDays);
    // The congratulation that a game is open now; onClosed hears whether the player took the
    // offer, at once with false when it cannot be shown.
    static void showLevelUnlockCongratulationUI(engine::Node* parent, std::function<void(bool)> onClosed, int levelId);

    // 00:00:01 local time of the day of `now`, never after `now`.
    static int64_t dayStampOf(int64_t now);
    // Local calendar days from the day of `from` to the day of `to`.
    static int calendarDaysBetween(int64_t from, int64_t to);

private:
    const LevelConfigModel* findRecord(int levelId) const;
    int getCountedDays(int levelId) const;
    void setCountedDays(int levelId, int days);
    void storeTodayStamp(int levelId);

    const LevelConfigHandler* m_levelConfigHandler;
    std::vector<int> m_newlyUnlockedLevels;
    LevelConfigHandler::Records m_levelConfigs;
    ListenerRegistration m_foregroundListener;
    ListenerRegistration m_backgroundListener;
};
