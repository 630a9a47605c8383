/*
 * Experience grows linearly with the bet, and a star's limit is its number of level-up spins, each
 * played at its maximum bet.
 */
#include "level/LinearExperienceManager.h"

#include "level/GameSettingsManager.h"

double LinearExperienceManager::getXpPerSpin(long long betAmount) const {
    return static_cast<double>(betAmount) * getXpPerCoin();
}

double LinearExperienceManager::getXpLimitForStar(int stars) const {
    return static_cast<double>(m_gameSettingsManager.getLevelUpSpinsAtMaxBet(stars)) *
           getXpPerSpin(m_gameSettingsManager.getMaxBetForStars(stars));
}
