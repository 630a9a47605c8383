#pragma once

#include <string>

// The achievement just completed, with its target and reward at the level it was completed on.
// Cleared, it names nothing and pays nothing (reward type 1).
struct CompletedAchievementData {
    static constexpr int kClearedRewardType = 1;

    std::string m_achievementName;
    int m_achievementTarget = 0;
    int m_achievementRewardAmount = 0;
    int m_achievementRewardType = kClearedRewardType;
    int m_achievementType = 0;
};
