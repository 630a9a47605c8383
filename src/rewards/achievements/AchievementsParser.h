#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/Json.h"
#include "rewards/AchievementDataModel.h"
#include "rewards/AchievementType.h"

// Reads the goals of "Achievements.json" (found through the search paths) by id. The file ships
// with the game, so a broken rule stops with its message; a missing file is no goals at all.
class AchievementsParser {
public:
    static constexpr const char* kFileName = "Achievements.json";
    using Achievements = std::map<int, std::shared_ptr<AchievementDataModel>>;

    // Ascending ids; a repeated id keeps the goal read last.
    static Achievements parseAchievements();
    // The goals of a JSON text, under the same rules.
    static Achievements parseAchievementsText(const std::string& text);
    static std::shared_ptr<AchievementRuleModel> parseAchievementRule(const rapidjson::Value& json);
    // Null for a JSON null.
    static std::shared_ptr<AchievementRewardModel> parseAchievementReward(const rapidjson::Value& json);
    // NONE for a text that names no rule type.
    static AchievementType getAchievementTypeForString(const std::string& text);
};
