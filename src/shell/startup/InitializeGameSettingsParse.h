#pragma once

#include "shell/ILoadingTask.h"

// Fetches the remote game settings for the next launch.
class InitializeGameSettingsParse final : public ILoadingTask {
public:
    explicit InitializeGameSettingsParse(int weight) : ILoadingTask(weight) {}

    void process() override;
};
