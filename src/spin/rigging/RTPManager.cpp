/*
 * Derives payout settings from the player's type, keeping no state of its own beyond references to
 * the managers it asks.
 */
#include "spin/rigging/RTPManager.h"

#include "level/parser/LevelManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "spin/rigging/PlayerTypeManager.h"

RTPManager::RTPManager(const PlayerTypeManager& playerTypeManager, const PlayerProgressManager& playerProgressManager,
                       const LevelManager& levelManager)
    : m_playerTypeManager(playerTypeManager),
      m_playerProgressManager(playerProgressManager),
      m_levelManager(levelManager) {}

float RTPManager::getRewardMultiplier() const {
    if (m_playerTypeManager.getPlayerType() == PlayerType::CASINO) {
        return 1.0f;
    }
    // The level is looked up on each call, so a level change shows in the next result without any
    // notification.
    return m_levelManager.getLevelData(m_playerProgressManager.currentLevelIndex).rewardMultiplier;
}

bool RTPManager::isHighRtp() const { return m_playerTypeManager.getPlayerType() != PlayerType::CASINO; }
