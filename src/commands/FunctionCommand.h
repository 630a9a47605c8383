#pragma once

#include <functional>

#include "commands/Command.h"

// Calls a function and completes at once, inside `start()`.
class FunctionCommand : public Command {
public:
    explicit FunctionCommand(const std::function<void()>& function);

protected:
    void virtualStart() override;

private:
    std::function<void()> m_function;
};
