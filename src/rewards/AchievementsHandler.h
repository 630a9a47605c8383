#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "rewards/AchievementDataModel.h"
#include "rewards/AchievementMeter.h"
#include "rewards/AchievementType.h"

namespace engine {
class Node;
}

// The achievement module as the game scene uses it: one active achievement at a time, its
// progress and level, the record of the one just completed, and the meter operations. This is
// the in-memory form: the goals are handed in (in play order; after the last one the order
// starts again one level higher), nothing is stored, and there is no meter widget, so the
// meter operations do nothing. Main thread only.
class AchievementsHandler : public Singleton<AchievementsHandler> {
public:
    using Callback = std::function<void()>;

    // Start-up: the in-memory module is created and the start recorded; no definition or stored
    // progress is read.
    static void initialize() { getInstance()->m_isInitialized = true; }
    static bool isInitialized() { return getInstance()->m_isInitialized; }

    // --- State ---------------------------------------------------------------------------------
    static bool isAchievementsEnabled();
    static void setAchievementsEnabled(bool enabled);
    // The goals in play order; the first becomes active at level 0 with no progress.
    static void setAchievements(std::vector<std::shared_ptr<AchievementDataModel>> achievements);
    static void setAchievementLevel(int level);
    static void setAchievementProgress(int progress);
    static int getAchievementLevel();
    static int getAchievementProgress();

    static AchievementType getActiveAchievementType();
    static std::shared_ptr<AchievementDataModel> getActiveAchievementDataModel();
    // Adds the value when the type is the active one; reaching the target at the current level
    // records the achievement as completed and moves on to the next one, with no progress.
    static void updateAchievementProgressByValue(AchievementType type, int value);
    static void resetActiveAchievement();

    static void resetCompletedAchievementData();
    static bool isCompletedAchievement();
    static std::shared_ptr<AchievementDataModel> getCompletedAchievementDataModel();
    static int getCompletedAchievementLevel();

    // --- Meter ---------------------------------------------------------------------------------
    static void showAchievementMeter(engine::Node* parent);
    static void hideAchievementMeter();
    static void updateAchievementMeterProgress(const Callback& callback, bool animated);
    static void emptyAchievementMeter();
    static void flashAchievementMeter(const Callback& callback);
    static void displayAchievementMeterWithData(const AchievementMeter::DisplayData& data, const Callback& callback,
                                                float duration);

    AchievementsHandler(const AchievementsHandler&) = delete;
    AchievementsHandler& operator=(const AchievementsHandler&) = delete;

private:
    friend class Singleton<AchievementsHandler>;
    AchievementsHandler() = default;

    std::vector<std::shared_ptr<AchievementDataModel>> m_achievements;
    bool m_isEnabled = true;
    bool m_isInitialized = false;
    int m_level = 0;
    int m_activeIndex = 0;
    int m_progress = 0;
    std::shared_ptr<AchievementDataModel> m_completedAchievement;
    int m_completedLevel = 0;
};
