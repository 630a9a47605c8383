#pragma once

#include "shell/startup/PlayerModuleTask.h"

// Starts the store with the player's wallet.
class InitializePurchaseShop final : public PlayerModuleTask {
public:
    using PlayerModuleTask::PlayerModuleTask;

    void process() override;
};
