#pragma once

#include <functional>
#include <memory>
#include <utility>

class GameScene;
class PlayerProgressManager;

// The leaderboard client's game side, kept by the game factory for the app's life: it counts the
// player's sessions across foreground stays, posts the player's leaderboard record and keeps the
// game scene's rank notices (told when a level's scene is entered and left, and after each spin).
// A post reaches only the upload stand-in that the host or a test sets (without one it ends at
// once as a failed one), and the rank system is never enabled, so a spin counts nothing. Main
// thread only.
class LeaderboardManager {
public:
    using PostCallback = std::function<void(bool success)>;
    // Stand-in for the backend upload: answers `done` once, now or later, with the outcome.
    using ProgressUploader = std::function<void(const PostCallback& done)>;

    // The player must outlive the manager.
    explicit LeaderboardManager(PlayerProgressManager& playerProgressManager);
    LeaderboardManager(const LeaderboardManager&) = delete;
    LeaderboardManager& operator=(const LeaderboardManager&) = delete;

    // Once per foreground stay (a second call before the next background does nothing): one more
    // session in the player's data, and the player stored.
    void onEnterForeground();
    // Once per background, only after a foreground: posts the player's data without a callback.
    void onEnterBackground();
    // Posts the player's record; the callback (may be empty) hears once whether the post
    // succeeded. While a post that carries a callback waits for its answer, a new call sends
    // nothing and its callback is never called.
    void postLeaderboardPlayerData(const PostCallback& callback);
    void setProgressUploader(ProgressUploader uploader) { m_uploader = std::move(uploader); }
    bool isPostOutstanding() const { return m_isPostOutstanding; }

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
    bool m_isPostOutstanding = false;
    ProgressUploader m_uploader;
    // Expires with the manager, so that a late upload answer reaches nobody.
    std::shared_ptr<bool> m_liveness = std::make_shared<bool>(true);
    GameScene* m_gameScene = nullptr;
};
