/*
 * Starts the transition-out through the animation manager and leaves complete() to the callback,
 * which holds a bare pointer to this command and so needs it alive.
 */
#include "commands/features/TransitionOutAnimationCommand.h"

#include "levelassets/LevelCommonAnimationManager.h"

TransitionOutAnimationCommand::TransitionOutAnimationCommand(
    LevelCommonAnimationManager& levelCommonAnimationManager)
    : m_levelCommonAnimationManager(levelCommonAnimationManager) {}

TransitionOutAnimationCommand::~TransitionOutAnimationCommand() = default;

void TransitionOutAnimationCommand::virtualStart() {
    m_levelCommonAnimationManager.startTransitionOutAnimation([this] { complete(); });
}
