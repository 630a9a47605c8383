#pragma once

#include "shell/ILoadingTask.h"

// Starts the remote configuration client with the backend's id, key and address from the
// configuration store. The values are handed on, never logged.
class InitializeParser final : public ILoadingTask {
public:
    explicit InitializeParser(int weight) : ILoadingTask(weight) {}

    void process() override;
};
