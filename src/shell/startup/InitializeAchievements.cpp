#include "shell/startup/InitializeAchievements.h"

#include "rewards/AchievementsHandler.h"

void InitializeAchievements::process() {
    AchievementsHandler::initialize();
}
