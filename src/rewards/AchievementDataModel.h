#pragma once

#include <memory>
#include <string>
#include <utility>

#include "rewards/AchievementRewardModel.h"
#include "rewards/AchievementRuleModel.h"

// One achievement: its name, its rule (always set) and its reward (none for a goal that pays
// nothing). Shared by the handler, the completed record and every reader.
class AchievementDataModel {
public:
    AchievementDataModel() = default;
    AchievementDataModel(int id, std::string name, std::shared_ptr<AchievementRuleModel> rule,
                         std::shared_ptr<AchievementRewardModel> reward)
        : m_id(id), m_name(std::move(name)), m_rule(std::move(rule)), m_reward(std::move(reward)) {}

    int getTargetForLevel(int level) const { return m_rule ? m_rule->value + level * m_rule->incrementFactor : 0; }
    long long getRewardForLevel(int level) const {
        return m_reward ? static_cast<long long>(m_reward->value + level * m_reward->incrementFactor) : 0;
    }

    int m_id = 0;
    std::string m_name;
    std::shared_ptr<AchievementRuleModel> m_rule;
    std::shared_ptr<AchievementRewardModel> m_reward;
};
