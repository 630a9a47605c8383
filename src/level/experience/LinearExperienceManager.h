#pragma once

#include "level/experience/AbstractExperienceManager.h"

// One XP per coin bet; a star level needs its level-up spins at its maximum bet.
class LinearExperienceManager : public AbstractExperienceManager {
public:
    using AbstractExperienceManager::AbstractExperienceManager;

    double getXpPerSpin(long long betAmount) const override;
    double getXpLimitForStar(int stars) const override;
};
