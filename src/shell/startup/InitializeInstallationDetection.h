#pragma once

#include "shell/ILoadingTask.h"

// Starts the installed-app detection module.
class InitializeInstallationDetection final : public ILoadingTask {
public:
    explicit InitializeInstallationDetection(int weight) : ILoadingTask(weight) {}

    void process() override;
};
