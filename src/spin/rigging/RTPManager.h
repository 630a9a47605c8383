#pragma once

class LevelManager;
class PlayerProgressManager;
class PlayerTypeManager;

// The return-to-player profile of the player: casino players play the plain pay tables; first-
// time and casual players get the current level's reward multiplier and the high-RTP big-win
// thresholds. The managers must outlive this one.
class RTPManager {
public:
    RTPManager(const PlayerTypeManager& playerTypeManager, const PlayerProgressManager& playerProgressManager,
               const LevelManager& levelManager);

    // 1 for a casino player, else the "RewardMultiplier" of the level being played (at least 1).
    float getRewardMultiplier() const;
    bool isHighRtp() const;

private:
    const PlayerTypeManager& m_playerTypeManager;
    const PlayerProgressManager& m_playerProgressManager;
    const LevelManager& m_levelManager;
};
