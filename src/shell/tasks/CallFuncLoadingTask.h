#pragma once

#include <functional>
#include <utility>

#include "shell/ILoadingTask.h"

// A step of a loading chain that is one call: selecting a level, checking its files, building
// the scene. The callable runs once, inside process(); an empty one is a caller's error
// (std::bad_function_call).
class CallFuncLoadingTask : public ILoadingTask {
public:
    CallFuncLoadingTask(std::function<void()> function, int weight)
        : ILoadingTask(weight), m_function(std::move(function)) {}

    void process() override { m_function(); }

private:
    std::function<void()> m_function;
};
