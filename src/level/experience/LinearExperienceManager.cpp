/*
 * Uses the base rate of one XP per coin, so 50 level-up spins at a maximum bet of 200 make a limit
 * of 10000 XP.
 */
#include "level/experience/LinearExperienceManager.h"

#include "level/settings/GameSettingsManager.h"

double LinearExperienceManager::getXpPerSpin(long long betAmount) const {
    return static_cast<double>(betAmount) * getXpPerCoin();
}

double LinearExperienceManager::getXpLimitForStar(int stars) const {
    return static_cast<double>(m_gameSettingsManager.getLevelUpSpinsAtMaxBet(stars)) *
           getXpPerSpin(m_gameSettingsManager.getMaxBetForStars(stars));
}
