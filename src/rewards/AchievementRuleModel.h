#pragma once

#include "rewards/AchievementType.h"

// What an achievement counts and how far: the target at level 0 and its growth per level.
struct AchievementRuleModel {
    AchievementType type = AchievementType::NONE;
    int value = 0;
    int incrementFactor = 0;
};
