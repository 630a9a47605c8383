/*
 * Runs the stored function before completing, so its effects are in place when a queue starts the
 * next command.
 */
#include "commands/FunctionCommand.h"

#include "engine/base/Assert.h"

FunctionCommand::FunctionCommand(const std::function<void()>& function) : m_function(function) {
    GAME_ASSERT(m_function != nullptr, "Should not be null.");
}

void FunctionCommand::virtualStart() {
    m_function();
    complete();
}
