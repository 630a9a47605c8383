#pragma once

#include <cstdint>

namespace engine {
class EventListener;
}

class GameScene;

// The in-game part of the leaderboard: counts spins in the open game scene, remembers the last
// known rank and shows the rank banner when the rank changed. It hears each banner's shown and
// hidden posts, so that a banner on screen is never covered by a second one. Main thread only.
class LeaderboardNotificationBadgeManager {
public:
    LeaderboardNotificationBadgeManager();
    ~LeaderboardNotificationBadgeManager();
    LeaderboardNotificationBadgeManager(const LeaderboardNotificationBadgeManager&) = delete;
    LeaderboardNotificationBadgeManager& operator=(const LeaderboardNotificationBadgeManager&) = delete;

    // Counts start afresh in each scene; a null scene is a caller's error.
    void enterGameScene(GameScene* scene);
    void leaveGameScene();
    void increaseSpinCountAfterLastNotificationUpdate() { ++m_spinsSinceLastCheck; }
    bool needsToShowLeaderboardNotificationBadge() const { return m_spinsBeforeNextCheck < m_spinsSinceLastCheck; }
    void resetSpinCounters();
    // From the common settings' rank-check range, both ends included (a maximum below the
    // minimum counts as the minimum).
    int getRandomSpinCountbeforeNextNotification() const;

    // The first known rank only becomes the previous one; a later different rank shows the
    // banner when none is on screen and a scene is open, and becomes the previous rank anyway.
    void playerRankLoaded(int64_t rank);
    void initialisePreviousRankIfNecessary(int64_t rank);
    void showRandomNotification(int64_t rank);
    void showUpdateRankNotification(int64_t rank);

    GameScene* getGameScene() const { return m_gameScene; }
    int64_t getPreviousRank() const { return m_previousRank; }
    bool isNoticeShown() const { return m_isNoticeShown; }

private:
    GameScene* m_gameScene = nullptr;
    int32_t m_spinsSinceLastCheck = 0;
    int32_t m_spinsBeforeNextCheck = 0;
    int64_t m_previousRank = 0;
    bool m_isNoticeShown = false;
    engine::EventListener* m_listener = nullptr;  // retained
};
