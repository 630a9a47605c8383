#pragma once

#include "shell/ILoadingTask.h"

// Starts the achievements.
class InitializeAchievements final : public ILoadingTask {
public:
    explicit InitializeAchievements(int weight) : ILoadingTask(weight) {}

    void process() override;
};
