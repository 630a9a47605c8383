/*
 * Hands the completed achievement to the manager and completes in the same call, so the queue is
 * not held by anything the manager shows.
 */
#include "commands/promotions/AchievementCompletedCommand.h"

#include "hud/AchievementsManager.h"

AchievementCompletedCommand::AchievementCompletedCommand(AchievementsManager& achievementsManager)
    : m_achievementsManager(achievementsManager) {}

AchievementCompletedCommand::~AchievementCompletedCommand() = default;

void AchievementCompletedCommand::virtualStart() {
    m_achievementsManager.achievementCompleted(true, {});
    complete();
}
