#pragma once

#include "shell/ILoadingTask.h"

class BonusGamesManager;
class PlayerProgressManager;

// Loads the sprite sheets of the current level's generic bonus games before its game scene is
// built, so that a bonus round opens without a pause. A level without one loads nothing.
class PreloadBonusGameAssets : public ILoadingTask {
public:
    // Both references must outlive the task.
    PreloadBonusGameAssets(const BonusGamesManager& bonusGamesManager,
                           const PlayerProgressManager& playerProgressManager, int weight)
        : ILoadingTask(weight), m_bonusGamesManager(bonusGamesManager), m_playerProgressManager(playerProgressManager) {}

    void process() override;

private:
    const BonusGamesManager& m_bonusGamesManager;
    const PlayerProgressManager& m_playerProgressManager;
};
