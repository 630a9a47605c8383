#pragma once

#include <memory>
#include <vector>

#include "commands/Command.h"

// Starts all of its commands at once, in insertion order, and completes when the last of them
// has completed, whatever the order. Cancelling it or requesting it to cancel does not reach its
// commands; destroying it destroys the commands that only it holds, which stops their work.
class ParallelCommand : public Command {
public:
    // Commands come through addCommand; starting with fewer than two is a programming error.
    ParallelCommand();
    ParallelCommand(std::shared_ptr<Command> first, std::shared_ptr<Command> second);
    ~ParallelCommand() override;

    void addCommand(std::shared_ptr<Command> command);
    const std::vector<std::shared_ptr<Command>>& getCommands() const { return m_commands; }

protected:
    void virtualStart() override;

private:
    void startCommandsParallely();
    void onEachSubCommandComplete();

    std::vector<std::shared_ptr<Command>> m_commands;
    int m_runningCommandCount = 0;
};
