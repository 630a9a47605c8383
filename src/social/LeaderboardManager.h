#pragma once

class GameScene;

// The rank notices of the game scene: told when a level's scene is entered and left, and after
// each spin. The rank system (its backend and the rank notice) comes with the leaderboard; until
// then it is never enabled, so a spin counts nothing.
class LeaderboardManager {
public:
    LeaderboardManager() = default;
    LeaderboardManager(const LeaderboardManager&) = delete;
    LeaderboardManager& operator=(const LeaderboardManager&) = delete;

    void enterGameScene(GameScene* gameScene);
    void leaveGameScene();
    void updateNotificationsAfterSpin();

    GameScene* getGameScene() const { return m_gameScene; }
    bool isRankSystemEnabled() const { return false; }

private:
    GameScene* m_gameScene = nullptr;
};
