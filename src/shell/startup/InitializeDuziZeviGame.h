#pragma once

#include "shell/ILoadingTask.h"

// Starts the card-flip bonus.
class InitializeDuziZeviGame final : public ILoadingTask {
public:
    explicit InitializeDuziZeviGame(int weight) : ILoadingTask(weight) {}

    void process() override;
};
