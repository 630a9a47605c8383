#include "social/LeaderboardManager.h"

#include "level/PlayerProgressManager.h"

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
    ++m_postCount;
    if (callback) {
        callback(false);
    }
}
