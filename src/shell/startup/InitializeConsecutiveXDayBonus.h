#pragma once

#include "shell/ILoadingTask.h"

// Starts the consecutive-day bonus.
class InitializeConsecutiveXDayBonus final : public ILoadingTask {
public:
    explicit InitializeConsecutiveXDayBonus(int weight) : ILoadingTask(weight) {}

    void process() override;
};
