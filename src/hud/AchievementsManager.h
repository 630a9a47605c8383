#pragma once

#include <functional>

#include "hud/AchievementUpdatingData.h"
#include "hud/AchievementsNotificationBadgeManager.h"
#include "hud/CompletedAchievementData.h"
#include "rewards/AchievementType.h"

namespace engine {
class Layer;
}

class PlayerProgressManager;

// The game scene's side of achievements: after every spin it tells the achievement module what
// progress the spin made; when a goal is reached it works out the completed goal's target and
// reward at its level, pays the coins and has the completion shown; every few losing spins it
// has the meter flash. The game scene owns one for its life, lends it its notifications layer
// in init and withdraws it in its destructor.
class AchievementsManager {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kRewardSource = "AchievementReward";

    explicit AchievementsManager(PlayerProgressManager& playerProgressManager);
    ~AchievementsManager();
    AchievementsManager(const AchievementsManager&) = delete;
    AchievementsManager& operator=(const AchievementsManager&) = delete;

    // --- The scene's layer ---------------------------------------------------------------------
    void initialiseNotificationsLayer(engine::Layer* layer);
    void uninitialiseNotificationsLayer();

    // --- A spin --------------------------------------------------------------------------------
    // At the spin's start, inside its durable write: what the computed outcome already settles
    // for the active goal (a spin goal's step, a winning spin's step of a streak, and a losing
    // spin's end of a streak where no bonus game mode can still count it as won) is counted and
    // stored now with the spin's coins, so a kill while the reels turn keeps both or neither; the
    // meter still shows it after the reels stop. A step that completes the goal, or one that
    // rests on what the spin cycle still decides (a bonus game mode's win, a bet a mode fixes,
    // the win tiers, the lines of a cascade), is counted after the reels stop.
    void countSpinAtItsStart(bool hasWin, bool levelHasBonusGameMode);
    void updateAchievementsAfterSpin(const AchievementUpdatingData& data);
    void updateAchievement(AchievementType type);
    bool isAchievementCompleted() const;
    void displayAchievementProgressNotification();

    // --- Completion ----------------------------------------------------------------------------
    // Pays the completed goal (the completion popup pays it a second time on purpose: its double
    // reward) and, with showNotification, shows it; else the callback runs at once.
    void achievementCompleted(bool showNotification, const Callback& callback);
    void calculateCompletedAchievementData();
    void processAchievementReward();
    void addAchievementRewardCoins(bool notify);
    CompletedAchievementData getCompletedAchievementData() const { return m_completedAchievementData; }

    const AchievementsNotificationBadgeManager& getNotificationBadgeManager() const {
        return m_notificationBadgeManager;
    }

private:
    PlayerProgressManager& m_playerProgressManager;
    AchievementsNotificationBadgeManager m_notificationBadgeManager;
    engine::Layer* m_achievementsLayer = nullptr;
    CompletedAchievementData m_completedAchievementData;
    bool m_spinCountedAtStart = false;  // the running spin's step is already counted
};
