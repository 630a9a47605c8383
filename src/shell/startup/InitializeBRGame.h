#pragma once

#include "shell/ILoadingTask.h"

// Starts the black/red card gamble.
class InitializeBRGame final : public ILoadingTask {
public:
    explicit InitializeBRGame(int weight) : ILoadingTask(weight) {}

    void process() override;
};
