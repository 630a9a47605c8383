/*
 * Hands the level's opening animation to the animation manager and keeps the queue waiting until
 * the manager calls back, which is the only place where the command completes.
 */
#include "commands/gamemodes/LevelOppeningAnimationStarterCommand.h"

#include "levelassets/LevelCommonAnimationManager.h"

LevelOppeningAnimationStarterCommand::LevelOppeningAnimationStarterCommand(
    LevelCommonAnimationManager& levelCommonAnimationManager)
    : m_levelCommonAnimationManager(levelCommonAnimationManager) {}

LevelOppeningAnimationStarterCommand::~LevelOppeningAnimationStarterCommand() = default;

void LevelOppeningAnimationStarterCommand::virtualStart() {
    m_levelCommonAnimationManager.startOpeningLevelAnimation([this] { complete(); });
}
