/*
 * Hands the level's animation manager a callback that calls complete(), so the command ends only
 * when that callback runs and has to outlive it.
 */
#include "commands/features/TransitionInAnimationCommand.h"

#include "levelassets/LevelCommonAnimationManager.h"

TransitionInAnimationCommand::TransitionInAnimationCommand(
    LevelCommonAnimationManager& levelCommonAnimationManager)
    : m_levelCommonAnimationManager(levelCommonAnimationManager) {}

TransitionInAnimationCommand::~TransitionInAnimationCommand() = default;

void TransitionInAnimationCommand::virtualStart() {
    m_levelCommonAnimationManager.startTransitionInAnimation([this] { complete(); });
}
