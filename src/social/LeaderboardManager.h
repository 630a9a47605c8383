#pragma once

#include <functional>

class GameScene;
class PlayerProgressManager;

// The leaderboard client's game side, kept by the game factory for the app's life: it counts the
// player's sessions across foreground stays, posts the player's leaderboard record and keeps the
// game scene's rank notices (told when a level's scene is entered and left, and after each spin).
// The backend client and the rank notice come with the leaderboard; until then no post can reach
// it, so every post ends at once as a failed one, and the rank system is never enabled, so a spin
// counts nothing. Main thread only.
class LeaderboardManager {
public:
    using PostCallback = std::function<void(bool success)>;

    // The player must outlive the manager.
    explicit LeaderboardManager(PlayerProgressManager& playerProgressManager);
    LeaderboardManager(const LeaderboardManager&) = delete;
    LeaderboardManager& operator=(const LeaderboardManager&) = delete;

    // Once per foreground stay (a second call before the next background does nothing): one more
    // session in the player's data, and the player stored.
    void onEnterForeground();
    // Once per background, only after a foreground: posts the player's data without a callback.
    void onEnterBackground();
    // Posts the player's record; the callback (may be empty) hears whether the post succeeded.
    void postLeaderboardPlayerData(const PostCallback& callback);

    void enterGameScene(GameScene* gameScene);
    void leaveGameScene();
    void updateNotificationsAfterSpin();

    bool isInForeground() const { return m_isInForeground; }
    int getPostCount() const { return m_postCount; }
    GameScene* getGameScene() const { return m_gameScene; }
    bool isRankSystemEnabled() const { return false; }

private:
    PlayerProgressManager& m_playerProgressManager;
    bool m_isInForeground = false;
    int m_postCount = 0;
    GameScene* m_gameScene = nullptr;
};
