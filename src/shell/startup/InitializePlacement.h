#pragma once

#include "shell/startup/PlayerModuleTask.h"

// Starts the placement scheduler with the player's wallet.
class InitializePlacement final : public PlayerModuleTask {
public:
    using PlayerModuleTask::PlayerModuleTask;

    void process() override;
};
