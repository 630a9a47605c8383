#pragma once

#include <cstdint>

class LevelCommonAnimationManager;

// Plays the level's random animation every N spins. The count carries over game modes, grid
// rebuilds and level visits; a level whose N is below the carried-over count plays the animation
// at its next spin instead of never.
class LevelRandomAnimationManager {
public:
    explicit LevelRandomAnimationManager(LevelCommonAnimationManager& levelCommonAnimationManager);
    LevelRandomAnimationManager(const LevelRandomAnimationManager&) = delete;
    LevelRandomAnimationManager& operator=(const LevelRandomAnimationManager&) = delete;

    // The counter is left alone; 0 never plays the animation.
    void setSpinCountToShowLevelRandomAnimation(int32_t count);
    // Counts one spin, then startAnimation.
    void startSpin();
    // At or past the threshold: plays the random animation and counts again from 0.
    void startAnimation();

    int32_t getSpinCounter() const { return m_spinCounter; }
    int32_t getSpinCountToShowLevelRandomAnimation() const { return m_spinCountToShowLevelRandomAnimation; }

private:
    int32_t m_spinCounter = 0;
    int32_t m_spinCountToShowLevelRandomAnimation = 0;
    LevelCommonAnimationManager& m_levelCommonAnimationManager;
};
