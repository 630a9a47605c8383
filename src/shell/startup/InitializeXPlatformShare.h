#pragma once

#include "shell/ILoadingTask.h"

// Starts the native share module.
class InitializeXPlatformShare final : public ILoadingTask {
public:
    explicit InitializeXPlatformShare(int weight) : ILoadingTask(weight) {}

    void process() override;
};
