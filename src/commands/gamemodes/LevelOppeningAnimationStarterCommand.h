#pragma once

#include "commands/Command.h"

class LevelCommonAnimationManager;

// Plays the level's opening animation when the game scene opens and completes at its end (at
// once when the level has none).
class LevelOppeningAnimationStarterCommand : public Command {
public:
    explicit LevelOppeningAnimationStarterCommand(LevelCommonAnimationManager& levelCommonAnimationManager);
    ~LevelOppeningAnimationStarterCommand() override;

protected:
    void virtualStart() override;

private:
    LevelCommonAnimationManager& m_levelCommonAnimationManager;
};
