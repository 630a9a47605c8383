#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "social/Leaderboard/LeaderboardNotificationBadgeManager.h"
#include "social/Leaderboard/sLeaderboardData.h"

class GameScene;
class PlayerProgressManager;

// The leaderboard's game side, kept by the game factory for the app's life: it counts the
// player's sessions across foreground stays, uploads the player's row through the backend client
// and, when the rank system is on, registers the rank reminders at each background and checks
// the rank every few spins of an open game scene, showing a banner when it changed. Main thread
// only.
class LeaderboardManager {
public:
    using PostCallback = std::function<void(bool success)>;
    using PlayerDataCallback = std::function<void(bool success, const sLeaderboardData* row)>;

    // The player must outlive the manager.
    explicit LeaderboardManager(PlayerProgressManager& playerProgressManager);
    LeaderboardManager(const LeaderboardManager&) = delete;
    LeaderboardManager& operator=(const LeaderboardManager&) = delete;

    // Once per foreground stay (a second call before the next background does nothing): one more
    // session in the player's data, and the player stored.
    void onEnterForeground();
    // Once per background, only after a foreground: the reminders (rank system on), then an
    // upload without a callback.
    void onEnterBackground();
    // Uploads the player's row; the callback (may be empty) hears once whether the backend took
    // it. While an upload that carries a callback waits for its answer, a new call sends nothing
    // and its callback hears that upload's answer.
    void postLeaderboardPlayerData(const PostCallback& callback);
    void loadLeaderboardPlayerData(const PlayerDataCallback& callback);
    // Asks the rank for the current credits and registers the reminders with it.
    void scheduleNotifications();
    bool isPostOutstanding() const { return m_isPostOutstanding; }

    void enterGameScene(GameScene* gameScene);
    void leaveGameScene();
    // One spin of the open scene counted; past the drawn number of spins, the rank is checked.
    void updateNotificationsAfterSpin();
    // Uploads, then asks the rank for the credits of the moment and hands it to the banners.
    void loadPlayerCurrentRank();
    LeaderboardNotificationBadgeManager& getBadgeManager() { return m_badgeManager; }

    bool isInForeground() const { return m_isInForeground; }
    // Uploads sent since the start (the refused ones are not counted).
    int getPostCount() const { return m_postCount; }
    GameScene* getGameScene() const { return m_badgeManager.getGameScene(); }
    // The row uploaded for the player's current progress.
    sLeaderboardData makePlayerRow() const;

private:
    PlayerProgressManager& m_playerProgressManager;
    LeaderboardNotificationBadgeManager m_badgeManager;
    bool m_isPostOutstanding = false;
    bool m_isInForeground = false;
    int m_postCount = 0;
    // Callers refused while an upload with a callback was outstanding: answered with its result.
    std::vector<PostCallback> m_waitingCallbacks;
    // Expires with the manager, so that a late backend answer reaches nobody.
    std::shared_ptr<bool> m_liveness = std::make_shared<bool>(true);
};
