#include "social/LeaderboardManager.h"

#include "engine/base/Assert.h"
#include "level/progress/PlayerProgressManager.h"

LeaderboardManager::LeaderboardManager(PlayerProgressManager& playerProgressManager)
    : m_playerProgressManager(playerProgressManager) {}

void LeaderboardManager::onEnterForeground() {
    if (m_isInForeground) {
        return;
    }
    m_isInForeground = true;
    ++m_playerProgressManager.m_playerData.totalSessions;
    m_playerProgressManager.backupUser();
}

void LeaderboardManager::onEnterBackground() {
    if (!m_isInForeground) {
        return;
    }
    m_isInForeground = false;
    postLeaderboardPlayerData(nullptr);
}

void LeaderboardManager::postLeaderboardPlayerData(const PostCallback& callback) {
    if (m_isPostOutstanding) {
        return;
    }
    ++m_postCount;
    if (callback) {
        m_isPostOutstanding = true;
    }
    const PostCallback done = [this, alive = std::weak_ptr<bool>(m_liveness), callback](bool success) {
        // Only the first answer counts; none reaches a manager that is gone.
        if (alive.expired() || !callback || !m_isPostOutstanding) {
            return;
        }
        callback(success);
        m_isPostOutstanding = false;
    };
    if (!m_uploader) {
        done(false);
        return;
    }
    m_uploader(done);
}

void LeaderboardManager::enterGameScene(GameScene* gameScene) {
    GAME_ASSERT(gameScene != nullptr, "GameScene can't be null");
    m_gameScene = gameScene;
}

void LeaderboardManager::leaveGameScene() { m_gameScene = nullptr; }

void LeaderboardManager::updateNotificationsAfterSpin() {
    // Nothing to count while the rank system is off.
}
