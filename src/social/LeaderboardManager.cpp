#include "social/LeaderboardManager.h"

#include "engine/base/Assert.h"

void LeaderboardManager::enterGameScene(GameScene* gameScene) {
    GAME_ASSERT(gameScene != nullptr, "GameScene can't be null");
    m_gameScene = gameScene;
}

void LeaderboardManager::leaveGameScene() { m_gameScene = nullptr; }

void LeaderboardManager::updateNotificationsAfterSpin() {
    // Nothing to count while the rank system is off.
}
