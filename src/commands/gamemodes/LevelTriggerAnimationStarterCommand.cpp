/*
 * Starts the level's trigger animation through the animation manager and holds the queue until the
 * manager's callback, the only place where the command completes.
 */
#include "commands/gamemodes/LevelTriggerAnimationStarterCommand.h"

#include "levelassets/LevelCommonAnimationManager.h"

LevelTriggerAnimationStarterCommand::LevelTriggerAnimationStarterCommand(
    LevelCommonAnimationManager& levelCommonAnimationManager)
    : m_levelCommonAnimationManager(levelCommonAnimationManager) {}

LevelTriggerAnimationStarterCommand::~LevelTriggerAnimationStarterCommand() = default;

void LevelTriggerAnimationStarterCommand::virtualStart() {
    m_levelCommonAnimationManager.startTriggerAnimation([this] { complete(); });
}
