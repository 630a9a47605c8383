#pragma once

#include <memory>

#include "commands/Command.h"

class CommandFactory;
class CommandQueue;
class IWinAnimationBuilder;
class SpinCycleCommandQueueBuilder;

// The presentation of one spinner state: builds the cycle's queue when it starts, appends its
// own completion and runs the queue. Not cancellable; a cancel request cancels the queue's
// cancellable entries while the others (mysteries, transformations, the pop-and-drop) run on.
class SpinCycleCommand : public Command {
public:
    SpinCycleCommand(const CommandFactory* commandFactory, IWinAnimationBuilder& winAnimationBuilder,
                     SpinCycleCommandQueueBuilder& queueBuilder);
    ~SpinCycleCommand() override;

    void cancel() override;
    void requestCancel() override;

protected:
    void virtualStart() override;

private:
    const CommandFactory* m_commandFactory;
    IWinAnimationBuilder& m_winAnimationBuilder;
    SpinCycleCommandQueueBuilder& m_queueBuilder;
    std::shared_ptr<CommandQueue> m_commandQueue;
};
