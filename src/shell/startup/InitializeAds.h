#pragma once

#include "shell/startup/PlayerModuleTask.h"

// Starts the ads with the player's wallet.
class InitializeAds final : public PlayerModuleTask {
public:
    using PlayerModuleTask::PlayerModuleTask;

    void process() override;
};
