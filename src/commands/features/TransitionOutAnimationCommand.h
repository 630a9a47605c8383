#pragma once

#include "commands/Command.h"

class LevelCommonAnimationManager;

// Plays the level's transition-out animation around a free-spin mode and completes when it
// has ended. Its start condition skips it on spins that need no transition.
class TransitionOutAnimationCommand : public Command {
public:
    explicit TransitionOutAnimationCommand(LevelCommonAnimationManager& levelCommonAnimationManager);
    ~TransitionOutAnimationCommand() override;

protected:
    void virtualStart() override;

private:
    LevelCommonAnimationManager& m_levelCommonAnimationManager;
};
