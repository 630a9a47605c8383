#pragma once

#include <string>
#include <vector>

#include "commonui/CommonModule.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Value.h"
#include "rewards/AchievementsHandler.h"

namespace achievementfixtures {

// One goal as the achievements file writes it; a reward type of "" leaves "Reward" out.
struct Goal {
    int id = 1;
    std::string name = "Spin master";
    std::string type = "Spin";
    int value = 10;
    int incrementFactor = 0;
    std::string rewardType = "Coins";
    int reward = 100;
    int rewardIncrementFactor = 0;
};

inline std::string goalsText(const std::vector<Goal>& goals) {
    std::string text = "{\"Achievements\": [";
    for (size_t i = 0; i < goals.size(); ++i) {
        const Goal& goal = goals[i];
        text += (i == 0 ? "" : ", ");
        text += "{\"Id\": " + std::to_string(goal.id) + ", \"Name\": \"" + goal.name + "\", \"Rule\": {\"Type\": \"" +
                goal.type + "\", \"Value\": " + std::to_string(goal.value) +
                ", \"IncrementFactor\": " + std::to_string(goal.incrementFactor) + "}";
        if (!goal.rewardType.empty()) {
            text += ", \"Reward\": {\"Type\": \"" + goal.rewardType + "\", \"Value\": " + std::to_string(goal.reward) +
                    ", \"IncrementFactor\": " + std::to_string(goal.rewardIncrementFactor) + "}";
        }
        text += "}";
    }
    return text + "]}";
}

// Writes `text` as "Achievements.json" in `folder` (a writable path ending in '/'), which the
// search paths then try first.
inline void writeGoalsFile(const std::string& folder, const std::string& text) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->writeText(folder + "Achievements.json", text);
    files->addSearchPath(folder, true);
    files->purgeCache();
}

// The common settings' achievement flag, as a settings table in `folder` says it.
inline void setAchievementSystem(const std::string& folder, bool enabled) {
    engine::ValueMap row{{"AchievementSystem", engine::Value(enabled)}};
    engine::ValueMap table{{"results", engine::Value(engine::ValueVector{engine::Value(row)})}};
    const std::string path = folder + "AchievementSettings.plist";
    engine::FileUtils::getInstance()->writeValueMap(table, path);
    CommonModule::getCommonSettings().loadParseLocalConfiguration(path);
}

// The achievement module started afresh on the goals (the flag switched on unless the test's
// own settings say it), with progress stored as given (the first goal of the sequence active).
inline void startAchievements(const std::string& folder, const std::vector<Goal>& goals, int progress = 0,
                              int level = 0, bool switchOn = true) {
    AchievementsHandler::destroyInstance();
    writeGoalsFile(folder, goalsText(goals));
    if (switchOn) {
        setAchievementSystem(folder, true);
    }
    AchievementsHandler::initialize();
    AchievementsProgressManager* state = AchievementsHandler::getAchievementsProgressManager();
    state->m_progress = progress;
    state->m_level = level;
    state->saveCurrentProgress();
}

}  // namespace achievementfixtures
