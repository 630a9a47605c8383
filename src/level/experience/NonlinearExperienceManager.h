#pragma once

#include "level/experience/AbstractExperienceManager.h"

// One XP per m_coinsPerXp coins bet; the XP a star level needs follows a fixed curve over the
// star level, scaled by the XP of a ruby's worth of spins at the level's maximum bet.
class NonlinearExperienceManager : public AbstractExperienceManager {
public:
    explicit NonlinearExperienceManager(const GameSettingsManager& gameSettingsManager);

    double getXpPerSpin(long long betAmount) const override;
    double getXpPerCoin() const override;
    double getXpLimitForStar(int stars) const override;

private:
    int m_coinsPerXp;
    float m_firstStarXpLimit;
};
