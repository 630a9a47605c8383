#pragma once

#include "commands/Command.h"

class AchievementsManager;

// The achievement the spin completed: the manager pays a coin reward and shows the completion
// notice; the command completes at once, without waiting for the notice.
class AchievementCompletedCommand : public Command {
public:
    explicit AchievementCompletedCommand(AchievementsManager& achievementsManager);
    ~AchievementCompletedCommand() override;

protected:
    void virtualStart() override;

private:
    AchievementsManager& m_achievementsManager;
};
