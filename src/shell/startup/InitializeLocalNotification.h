#pragma once

#include "shell/ILoadingTask.h"

// Starts the local notifications.
class InitializeLocalNotification final : public ILoadingTask {
public:
    explicit InitializeLocalNotification(int weight) : ILoadingTask(weight) {}

    void process() override;
};
