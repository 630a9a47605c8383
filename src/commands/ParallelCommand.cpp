#include "commands/ParallelCommand.h"

#include "engine/base/Assert.h"

ParallelCommand::ParallelCommand() = default;

ParallelCommand::ParallelCommand(std::shared_ptr<Command> first, std::shared_ptr<Command> second) {
    addCommand(std::move(first));
    addCommand(std::move(second));
}

ParallelCommand::~ParallelCommand() = default;

void ParallelCommand::addCommand(std::shared_ptr<Command> command) {
    GAME_ASSERT(command != nullptr, "command != nullptr");
    m_commands.push_back(std::move(command));
}

void ParallelCommand::virtualStart() {
    m_runningCommandCount = static_cast<int>(m_commands.size());
    GAME_ASSERT(m_runningCommandCount >= 2, "Two or more commands should be defined in ParallelCommand.");
    startCommandsParallely();
}

void ParallelCommand::startCommandsParallely() {
    // A copy: when every command completes synchronously this command completes inside the loop,
    // and its owner may destroy it (and its list) before the loop ends.
    const std::vector<std::shared_ptr<Command>> commands = m_commands;
    for (const std::shared_ptr<Command>& command : commands) {
        command->setCompleteCallback([this] { onEachSubCommandComplete(); });
        command->start();
    }
}

void ParallelCommand::onEachSubCommandComplete() {
    --m_runningCommandCount;
    GAME_ASSERT(m_runningCommandCount >= 0, "m_runningCommandCount >= 0");
    if (m_runningCommandCount == 0) {
        complete();
    }
}
