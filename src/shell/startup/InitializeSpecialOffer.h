#pragma once

#include "shell/startup/PlayerModuleTask.h"

// Starts the special offers with the player's wallet.
class InitializeSpecialOffer final : public PlayerModuleTask {
public:
    using PlayerModuleTask::PlayerModuleTask;

    void process() override;
};
