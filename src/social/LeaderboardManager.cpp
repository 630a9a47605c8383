/*
 * Turns foreground changes, spins and direct calls into leaderboard requests: uploads of the
 * player's row, rank look-ups and reminders. LeaderboardHandler answers each through a callback,
 * possibly before the request call returns. Callbacks that touch this object first check a weak
 * handle on m_liveness, because the handler is a singleton that doesn't end with the manager. The
 * outstanding flag and the waiting list let several callers share one upload.
 */
#include "social/LeaderboardManager.h"

#include <utility>

#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "engine/base/Assert.h"
#include "level/progress/PlayerProgressManager.h"
#include "social/FacebookHandler.h"
#include "social/LeaderboardHandler.h"

LeaderboardManager::LeaderboardManager(PlayerProgressManager& playerProgressManager)
    : m_playerProgressManager(playerProgressManager) {}

sLeaderboardData LeaderboardManager::makePlayerRow() const {
    const PlayerData& data = m_playerProgressManager.m_playerData;
    sLeaderboardData row;
    row.coins = m_playerProgressManager.getCurrentCredits();
    row.stars = data.stars;
    row.gems = data.gems;
    row.spinsTotal = static_cast<int32_t>(data.totalSpins);
    row.sessionsTotal = static_cast<int32_t>(data.totalSessions);
    row.purchases = data.purchases;
    row.addPlatform(CommonModuleUtils::getDeploymentPlatform());
    // Without a Facebook login fbId keeps its default; the player id is filled in by the handler.
    if (FacebookHandler::isLoggedIn()) {
        row.fbId = FacebookHandler::getUserFbID();
    }
    return row;
}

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
    scheduleNotifications();
    postLeaderboardPlayerData(nullptr);
}

void LeaderboardManager::postLeaderboardPlayerData(const PostCallback& callback) {
    const sLeaderboardData row = makePlayerRow();
    // The handler has one callback slot for uploads, so a second upload sent now would take over
    // the first caller's answer. An upload without a callback never sets this flag.
    if (m_isPostOutstanding) {
        // A caller such as the shell's loading layer waits for an answer: it hears the
        // outstanding upload's, and nothing more is sent.
        if (callback) {
            m_waitingCallbacks.push_back(callback);
        }
        return;
    }
    ++m_postCount;
    if (callback) {
        // Set before the request, since the handler can fail it at once: set afterwards, the flag
        // would stay true and later calls would send nothing.
        m_isPostOutstanding = true;
    }
    LeaderboardHandler::postProgress(
        row, [this, alive = std::weak_ptr<bool>(m_liveness), callback](LeaderboardHandler*, bool success) {
            if (alive.expired() || !callback) {
                return;
            }
            // Emptied into a local list, so that a callback posting again can't change the list
            // walked below.
            std::vector<PostCallback> waiting = std::exchange(m_waitingCallbacks, {});
            callback(success);
            m_isPostOutstanding = false;
            for (const PostCallback& other : waiting) {
                other(success);
            }
        });
}

void LeaderboardManager::loadLeaderboardPlayerData(const PlayerDataCallback& callback) {
    LeaderboardHandler::loadPlayerData(
        [alive = std::weak_ptr<bool>(m_liveness), callback](LeaderboardHandler*, const sLeaderboardData* row,
                                                             bool success) {
            if (!alive.expired() && callback) {
                callback(success, row);
            }
        });
}

void LeaderboardManager::scheduleNotifications() {
    if (!CommonModule::isRankSystemEnabled()) {
        return;
    }
    const int32_t level = m_playerProgressManager.getCurrentStars();
    const int64_t coins = m_playerProgressManager.getCurrentCredits();
    // Captures copies only, so the answer needs no liveness check, and the reminders use the same
    // coins the rank was asked for.
    LeaderboardHandler::getPlayerRank(coins, [level, coins](LeaderboardHandler*, int64_t rank) {
        if (rank != -1) {
            LeaderboardHandler::scheduleNotifications(rank, level, coins);
        }
    });
}

void LeaderboardManager::enterGameScene(GameScene* gameScene) {
    GAME_ASSERT(gameScene != nullptr, "GameScene can't be null");
    m_badgeManager.enterGameScene(gameScene);
}

void LeaderboardManager::leaveGameScene() { m_badgeManager.leaveGameScene(); }

void LeaderboardManager::updateNotificationsAfterSpin() {
    if (!CommonModule::isRankSystemEnabled()) {
        return;
    }
    m_badgeManager.increaseSpinCountAfterLastNotificationUpdate();
    if (m_badgeManager.needsToShowLeaderboardNotificationBadge()) {
        loadPlayerCurrentRank();
        // Doesn't wait for the rank to arrive; a failed check is not undone here.
        m_badgeManager.resetSpinCounters();
    }
}

void LeaderboardManager::loadPlayerCurrentRank() {
    const int64_t coins = m_playerProgressManager.getCurrentCredits();
    // The upload goes first because the rank counts stored rows with more coins. With 900 stored,
    // 500 now and two richer players, the player's own old row would count too, giving 4 instead
    // of 3.
    postLeaderboardPlayerData([this, alive = std::weak_ptr<bool>(m_liveness), coins](bool success) {
        if (!success) {
            return;
        }
        LeaderboardHandler::getPlayerRank(coins, [this, alive](LeaderboardHandler*, int64_t rank) {
            // A failed request (-1) shows nothing and keeps the previous rank.
            if (!alive.expired() && rank != -1) {
                m_badgeManager.playerRankLoaded(rank);
            }
        });
    });
}
