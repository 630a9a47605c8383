#pragma once

#include "commands/Command.h"

class LevelCommonAnimationManager;

// Plays the level's trigger animation when a spin triggers a feature and completes at its end
// (at once when the level has none).
class LevelTriggerAnimationStarterCommand : public Command {
public:
    explicit LevelTriggerAnimationStarterCommand(LevelCommonAnimationManager& levelCommonAnimationManager);
    ~LevelTriggerAnimationStarterCommand() override;

protected:
    void virtualStart() override;

private:
    LevelCommonAnimationManager& m_levelCommonAnimationManager;
};
