#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commands/ListenerRegistration.h"
#include "core/Singleton.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "rewards/AchievementDataModel.h"
#include "rewards/AchievementMeter.h"
#include "rewards/AchievementType.h"
#include "rewards/achievements/AchievementsProgressManager.h"

namespace engine {
class Node;
}

// The achievement module: the goals of "Achievements.json", played one at a time in a shuffled
// sequence of all of them; after the last one of a sequence the level rises, which raises every
// target and reward, and a new sequence starts. Level, sequence, position and progress are
// stored. The handler counts the steps the game scene reports, records the goal just completed
// for the callers that pay and announce it, drives the one achievement meter of the game scene
// and, each time the app goes to the background, registers two reminders.
//
// Without goals (no file) nothing counts, the meter operations do nothing and no reminder is
// registered. The common settings' achievement flag is the callers' to test. Main thread only.
class AchievementsHandler : public Singleton<AchievementsHandler> {
public:
    using Callback = std::function<void()>;
    using Achievements = std::map<int, std::shared_ptr<AchievementDataModel>>;

    static constexpr const char* kBackgroundEvent = "ACHIEVEMENT_BACKGROUND_NOTIFICATIONS";
    static constexpr const char* kThirtyMinutesNotificationKey = "LocalNotification_30Min";
    static constexpr const char* kOneDayNotificationKey = "LocalNotification_24Hr";
    static constexpr double kThirtyMinutesDelay = 1800;
    // Half an hour past the day, so the reminder never lands at the hour the player played.
    static constexpr double kOneDayDelay = 88200;

    // --- Life cycle ----------------------------------------------------------------------------
    // Start-up: the goals, the stored progress (repaired against the goals), a first sequence
    // when none is stored.
    static void initialize();
    static bool isInitialized() { return getInstance()->m_isInitialized; }
    static void destroyInstance();

    // --- State ---------------------------------------------------------------------------------
    static bool isAchievementsEnabled();
    static const Achievements& getAchievements() { return getInstance()->m_achievements; }
    static AchievementsProgressManager* getAchievementsProgressManager() { return getInstance()->m_progressManager.get(); }
    static int getAchievementLevel() { return getInstance()->m_progressManager->m_level; }
    static int getAchievementProgress() { return getInstance()->m_progressManager->m_progress; }

    static AchievementType getActiveAchievementType();
    // Null when the sequence names no goal at the active position.
    static std::shared_ptr<AchievementDataModel> getActiveAchievementDataModel();
    static bool isActiveAchievementCompleted();
    static bool isAllAchievementsCompleted();
    // Adds the value when the type is the active one; reaching the target at the current level
    // records the goal as completed and moves on (steps beyond the target are dropped).
    static void updateAchievementProgressByValue(AchievementType type, int value);
    // True when `value` more steps reach the active goal's target at the current level.
    static bool isActiveAchievementCompletedBy(int value);
    static void resetActiveAchievement();

    static void resetCompletedAchievementData();
    static bool isCompletedAchievement();
    static std::shared_ptr<AchievementDataModel> getCompletedAchievementDataModel();
    static int getCompletedAchievementLevel();

    // --- Meter ---------------------------------------------------------------------------------
    static void showAchievementMeter(engine::Node* parent);
    static void hideAchievementMeter();
    // The meter's background size; zero without a meter.
    static engine::Size getAchievementMeterSize();
    static void emptyAchievementMeter();
    static void updateAchievementMeterProgress(const Callback& callback, bool animate);
    static void flashAchievementMeter(const Callback& callback);
    static void displayAchievementMeterWithData(const AchievementMeter::DisplayData& data, const Callback& callback,
                                                float delay);
    static AchievementMeter* getAchievementMeter() { return getInstance()->m_meter.get(); }

    // --- Reminders and set-up ------------------------------------------------------------------
    void registerLocalNotifications();
    // Key 1: progress, name, target; key 2: steps left, name; any other key: empty.
    std::string getNotificationStringForKey(int key);
    void setupAchievements();
    // Every goal's id, shuffled.
    std::vector<int> getRandomAchievementIds();

    AchievementsHandler(const AchievementsHandler&) = delete;
    AchievementsHandler& operator=(const AchievementsHandler&) = delete;

private:
    friend class Singleton<AchievementsHandler>;
    AchievementsHandler();
    ~AchievementsHandler();

    // A stored state that the current goals cannot play is brought back into play.
    void repairStoredProgress();
    // The meter's data for the active goal at the current level, with `progress`.
    AchievementMeter::DisplayData activeDisplayData(int progress) const;
    // Hides the meter when it is the one the handler still drives.
    void hideMeterThen(AchievementMeter* meter, const Callback& then);

    Achievements m_achievements;
    std::unique_ptr<AchievementsProgressManager> m_progressManager;
    engine::RefPtr<AchievementMeter> m_meter;  // also in the scene graph while shown
    std::shared_ptr<AchievementDataModel> m_completedAchievement;
    int m_completedLevel = 0;
    bool m_isInitialized = false;
    ListenerRegistration m_backgroundListener;
};
