#pragma once

#include "shell/ILoadingTask.h"

// Starts the common module: its Java class, search paths, graphics, texts and settings.
class InitializeCommonModule final : public ILoadingTask {
public:
    explicit InitializeCommonModule(int weight) : ILoadingTask(weight) {}

    void process() override;
};
