#pragma once

#include "shell/ILoadingTask.h"

// Starts the double-win offer.
class InitializeModule2xWin final : public ILoadingTask {
public:
    explicit InitializeModule2xWin(int weight) : ILoadingTask(weight) {}

    void process() override;
};
