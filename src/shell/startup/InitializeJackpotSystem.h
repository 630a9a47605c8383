#pragma once

#include "shell/ILoadingTask.h"

// Starts the jackpot system with the catalogue's jackpot file of each level.
class InitializeJackpotSystem final : public ILoadingTask {
public:
    explicit InitializeJackpotSystem(int weight) : ILoadingTask(weight) {}

    void process() override;
};
