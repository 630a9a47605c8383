/*
 * Turns the achievements JSON into data models keyed by id. parseAchievements deals with the file
 * and parseAchievementsText with its content, calling the rule and reward parsers for each goal.
 * The structure is checked before the fields are read, and a goal enters the map only after its
 * rule and reward have been parsed.
 */
#include "rewards/achievements/AchievementsParser.h"

#include "core/ConfigRule.h"
#include "engine/services/FileUtils.h"
#include "rewards/achievements/AchievementsJsonKeys.h"

namespace {

using namespace AchievementsJsonKeys;

struct TypeName {
    const char* text;
    AchievementType type;
};
// The spellings the JSON may use for a rule type. A new type needs a row here, or its goals are
// refused in parseAchievementRule.
constexpr TypeName kTypeNames[] = {
    {"Spin", AchievementType::SPIN},
    {"SpinMaxBet", AchievementType::SPIN_MAX_BET},
    {"5xKindWin", AchievementType::FIVE_X_KIND_WIN},
    {"BigWin", AchievementType::BIG_WIN},
    {"ConsecutiveWin", AchievementType::CONSECUTIVE_WIN},
};

}  // namespace

AchievementsParser::Achievements AchievementsParser::parseAchievements() {
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    // Only an absent file counts as having no goals. A file that exists but is empty, or whose
    // list has no entries, breaks a rule in parseAchievementsText.
    if (!files->fileExists(kFileName)) {
        return {};
    }
    return parseAchievementsText(files->readText(kFileName));
}

AchievementsParser::Achievements AchievementsParser::parseAchievementsText(const std::string& text) {
    rapidjson::Document document;
    engine::parseJson(document, text);
    CONFIG_RULE(!document.HasParseError(), "Achievements JSON file contains error.");
    const rapidjson::Value& list = document[kAchievements];
    CONFIG_RULE(!list.IsNull(), "There must be Achievements Array defined in Json");
    CONFIG_RULE(list.Size() > 0, "There must be atleast one Json rule defined");
    Achievements achievements;
    for (const rapidjson::Value& goal : list.GetArray()) {
        CONFIG_RULE(goal.HasMember(kId), "There must be Achievement Id defined for each achievement");
        CONFIG_RULE(goal.HasMember(kNameKey), "There must be Achievement Name defined for each achievement");
        CONFIG_RULE(goal.HasMember(kRuleKey), "There must be Achievement Rule defined for each achievement");
        const int id = goal[kId].GetInt();
        // The reward is optional: the pointer stays null when the member is absent and also when
        // it is a JSON null, so users of the model must expect a goal without one.
        std::shared_ptr<AchievementRewardModel> reward;
        if (goal.HasMember(kRewardKey)) {
            reward = parseAchievementReward(goal[kRewardKey]);
        }
        achievements[id] = std::make_shared<AchievementDataModel>(id, goal[kNameKey].GetString(),
                                                                  parseAchievementRule(goal[kRuleKey]), reward);
    }
    return achievements;
}

std::shared_ptr<AchievementRuleModel> AchievementsParser::parseAchievementRule(const rapidjson::Value& json) {
    auto rule = std::make_shared<AchievementRuleModel>();
    rule->type = getAchievementTypeForString(json[kType].GetString());
    CONFIG_RULE(rule->type != AchievementType::NONE, "RuleType must ba a valid String");
    rule->value = json[kValueKey].GetInt();
    rule->incrementFactor = json[kIncrementFactor].GetInt();
    // A target of 0 would complete without a step and leave the meter nothing to divide by.
    CONFIG_RULE(rule->value >= 1, "Rule Value must be at least 1");
    // 0 is allowed here, unlike for the value above; only negative factors are refused.
    CONFIG_RULE(rule->incrementFactor >= 0, "Rule IncrementFactor must not be negative");
    return rule;
}

std::shared_ptr<AchievementRewardModel> AchievementsParser::parseAchievementReward(const rapidjson::Value& json) {
    if (json.IsNull()) {
        return nullptr;
    }
    // One side is made a std::string so that the characters are compared; two plain char pointers
    // would compare their addresses.
    CONFIG_RULE(std::string(json[kType].GetString()) == kCoins, "Reward Type must ba a valid String");
    auto reward = std::make_shared<AchievementRewardModel>();
    reward->type = AchievementRewardModel::kCoins;
    reward->value = json[kValueKey].GetInt();
    reward->incrementFactor = json[kIncrementFactor].GetInt();
    return reward;
}

AchievementType AchievementsParser::getAchievementTypeForString(const std::string& text) {
    // The match is exact and includes the case: "BigWin" gives BIG_WIN, while "bigwin" runs
    // through the table and ends as NONE.
    for (const TypeName& name : kTypeNames) {
        if (text == name.text) {
            return name.type;
        }
    }
    return AchievementType::NONE;
}
