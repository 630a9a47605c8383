/*
 * Converts coins to XP at a fixed rate and builds star limits on it in three ranges: a constant
 * for star 0, a linear factor up to star 9, and four times the star number beyond.
 */
#include "level/experience/NonlinearExperienceManager.h"

#include "engine/base/Assert.h"
#include "level/settings/GameSettingsManager.h"

NonlinearExperienceManager::NonlinearExperienceManager(const GameSettingsManager& gameSettingsManager)
    : AbstractExperienceManager(gameSettingsManager), m_coinsPerXp(5000), m_firstStarXpLimit(7200.0f) {}

double NonlinearExperienceManager::getXpPerSpin(long long betAmount) const {
    return static_cast<double>(betAmount) * getXpPerCoin();
}

double NonlinearExperienceManager::getXpPerCoin() const { return 1.0 / static_cast<double>(m_coinsPerXp); }

double NonlinearExperienceManager::getXpLimitForStar(int stars) const {
    GAME_ASSERT(stars >= 0, "Star amount can't be negative");
    if (stars == 0) {
        return m_firstStarXpLimit;
    }
    // A maximum bet of 50000 gives 10 XP per spin, so 3000 XP for 300 spins.
    const double rubyOfSpins =
        getXpPerSpin(m_gameSettingsManager.getMaxBetForStars(stars)) * static_cast<double>(getSpinsPerRuby());
    // The factor is 7.2 at star 1 and 16.8 at star 9; star 10 uses 4 * 10 = 40.
    if (stars <= 9) {
        // The factor is worked out in single precision, as the curve has always been.
        const float factor = static_cast<float>(stars) * 1.2f + 6.0f;
        return static_cast<double>(factor) * rubyOfSpins;
    }
    return 4.0 * static_cast<double>(stars) * rubyOfSpins;
}
