#pragma once

#include "commands/Command.h"

class LevelCommonAnimationManager;

// Plays the level's transition-in animation around a free-spin mode and completes when it
// has ended. Its start condition skips it on spins that need no transition.
class TransitionInAnimationCommand : public Command {
public:
    explicit TransitionInAnimationCommand(LevelCommonAnimationManager& levelCommonAnimationManager);
    ~TransitionInAnimationCommand() override;

protected:
    void virtualStart() override;

private:
    LevelCommonAnimationManager& m_levelCommonAnimationManager;
};
