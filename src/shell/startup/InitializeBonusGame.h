#pragma once

#include "shell/ILoadingTask.h"

// Starts the generic bonus game module.
class InitializeBonusGame final : public ILoadingTask {
public:
    explicit InitializeBonusGame(int weight) : ILoadingTask(weight) {}

    void process() override;
};
