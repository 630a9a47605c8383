#pragma once

#include "shell/ILoadingTask.h"

// Preloads the app-wide sound effects.
class InitializeSounds final : public ILoadingTask {
public:
    explicit InitializeSounds(int weight) : ILoadingTask(weight) {}

    void process() override;
};
