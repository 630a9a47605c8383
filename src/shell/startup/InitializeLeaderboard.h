#pragma once

#include "shell/ILoadingTask.h"

// Starts the leaderboard client with the device's identifier as the player's id.
class InitializeLeaderboard final : public ILoadingTask {
public:
    explicit InitializeLeaderboard(int weight) : ILoadingTask(weight) {}

    void process() override;
};
