#pragma once

#include "shell/startup/PlayerModuleTask.h"

// Starts the bonus wheel with the player's wallet.
class InitializeBonusGameWheelSpin final : public PlayerModuleTask {
public:
    using PlayerModuleTask::PlayerModuleTask;

    void process() override;
};
