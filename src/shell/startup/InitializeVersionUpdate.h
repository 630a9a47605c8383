#pragma once

#include "shell/ILoadingTask.h"

// Starts the version-update check; a forced update may be demanded.
class InitializeVersionUpdate final : public ILoadingTask {
public:
    explicit InitializeVersionUpdate(int weight) : ILoadingTask(weight) {}

    void process() override;
};
