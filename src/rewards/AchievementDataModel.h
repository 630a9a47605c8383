#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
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

    // The steps needed at `level`. Worked out in 64 bits, so a high level never wraps round to a
    // small or negative target, and capped at the largest int, which the progress can still reach.
    int getTargetForLevel(int level) const {
        if (!m_rule) {
            return 0;
        }
        const int64_t target = static_cast<int64_t>(m_rule->value) +
                               static_cast<int64_t>(level) * static_cast<int64_t>(m_rule->incrementFactor);
        return static_cast<int>(std::clamp<int64_t>(target, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
    }
    // The coins paid at `level`; 0 without a reward. In 64 bits, so a high level never wraps.
    long long getRewardForLevel(int level) const {
        if (!m_reward) {
            return 0;
        }
        return static_cast<long long>(m_reward->value) +
               static_cast<long long>(level) * static_cast<long long>(m_reward->incrementFactor);
    }

    int m_id = 0;
    std::string m_name;
    std::shared_ptr<AchievementRuleModel> m_rule;
    std::shared_ptr<AchievementRewardModel> m_reward;
};
