#pragma once

#include <functional>

#include "hud/CompletedAchievementData.h"

namespace engine {
class Layer;
}

// Shows what the achievements manager has to show: a completed goal on the meter with its
// banner, and every few losing spins a flash of the meter to remind the player of the goal. The
// spacing of the reminders is drawn from 5 to 20 spins, afresh after each reminder or completion.
class AchievementsNotificationBadgeManager {
public:
    using Callback = std::function<void()>;

    static constexpr int kMinSpinsBeforeNotification = 5;
    static constexpr int kMaxSpinsBeforeNotification = 20;
    static constexpr float kCompletedDisplayDuration = 2.0f;
    static constexpr float kCallbackDelay = 1.7f;
    static constexpr const char* kCompletedTextKey = "NOTIFICATIONS/ACHIEVEMENT/COMPLETED";
    static constexpr const char* kCompletedIcon = "notification_icon_cup.png";

    AchievementsNotificationBadgeManager();
    // Where banners and delayed callbacks run; not owned, null to withdraw it.
    void setLayer(engine::Layer* layer) { m_layer = layer; }

    void updateAchievementsAfterSpin(bool noWin);
    void achievementCompleted(const CompletedAchievementData& data, const Callback& callback);
    void displayAchievementCompletedNotification(const CompletedAchievementData& data, const Callback& callback);
    void displayAchievementProgressNotification(const Callback& callback);
    int getRandomSpinCountbeforeNextNotification() const;
    void resetSpinCountAfterNotificationUpdate();
    void delayedCallback(const Callback& callback);

    int getSpinCount() const { return m_spinCount; }
    int getSpinsBeforeNotification() const { return m_spinsBeforeNotification; }

private:
    engine::Layer* m_layer = nullptr;
    int m_spinCount = 0;
    int m_spinsBeforeNotification;
};
