#pragma once

#include "shell/ILoadingTask.h"

// Starts the rate prompt and counts this launch.
class InitializeRate final : public ILoadingTask {
public:
    explicit InitializeRate(int weight) : ILoadingTask(weight) {}

    void process() override;
};
