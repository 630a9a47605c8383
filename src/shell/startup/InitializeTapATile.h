#pragma once

#include "shell/ILoadingTask.h"

// Starts tap-a-tile: its remote table or shipped copy.
class InitializeTapATile final : public ILoadingTask {
public:
    explicit InitializeTapATile(int weight) : ILoadingTask(weight) {}

    void process() override;
};
