#pragma once

#include "shell/startup/PlayerModuleTask.h"

// Starts the social login with the player's wallet.
class InitializeFacebook final : public PlayerModuleTask {
public:
    using PlayerModuleTask::PlayerModuleTask;

    void process() override;
};
