/*
 * Counts spins and, once the count reaches the level's threshold, asks LevelCommonAnimationManager
 * for the random animation and starts counting again.
 */
#include "levelassets/LevelRandomAnimationManager.h"

#include "levelassets/LevelCommonAnimationManager.h"

LevelRandomAnimationManager::LevelRandomAnimationManager(LevelCommonAnimationManager& levelCommonAnimationManager)
    : m_levelCommonAnimationManager(levelCommonAnimationManager) {}

void LevelRandomAnimationManager::setSpinCountToShowLevelRandomAnimation(int32_t count) {
    m_spinCountToShowLevelRandomAnimation = count;
}

void LevelRandomAnimationManager::startSpin() {
    ++m_spinCounter;
    startAnimation();
}

void LevelRandomAnimationManager::startAnimation() {
    // With a threshold of 3, spins 1 and 2 return here and spin 3 plays.
    if (m_spinCountToShowLevelRandomAnimation <= 0 || m_spinCounter < m_spinCountToShowLevelRandomAnimation) {
        return;
    }
    m_levelCommonAnimationManager.startRandomAnimation();
    m_spinCounter = 0;
}
