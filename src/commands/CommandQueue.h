#pragma once

#include <deque>
#include <memory>

class Command;

// Runs its commands strictly one after another. The front entry is the current command.
//
// A queue advances by re-entry: a command's completion removes it and starts the next one from
// inside the completing call, so a run of commands that complete synchronously all happen in the
// one call that started the first of them. Commands that the queue drops without running are
// destroyed with their last reference and never fire their callbacks. Main thread only.
class CommandQueue {
public:
    CommandQueue() = default;
    ~CommandQueue();
    CommandQueue(const CommandQueue&) = delete;
    CommandQueue& operator=(const CommandQueue&) = delete;

    bool isEmpty() const { return m_queue.empty(); }
    size_t size() const { return m_queue.size(); }
    // The current command; null when the queue is empty.
    std::shared_ptr<Command> front() const { return m_queue.empty() ? nullptr : m_queue.front(); }
    // The waiting commands in order, the current one first; for diagnostics and tests.
    const std::deque<std::shared_ptr<Command>>& getCommands() const { return m_queue; }

    // Appends the command and makes this queue its completion callback; starts nothing.
    void push(std::shared_ptr<Command> command);
    // Starts the front command unless it is already running.
    void start();
    // Cancellable commands are cancelled and dropped; every other command gets a cancel request
    // and stays, in its order. A running command that stays goes on running.
    void cancel();
    // Drops every command except a running front one, without notifying any of them.
    void clear();
    // Drops every command, a running one too, without notifying any of them: for an owner that
    // goes away mid-run (a running command may hold its owner, as an action command its node).
    void dropAll();

    void commandCompleteCallback();

private:
    void startFrontUnlessStarted();

    std::deque<std::shared_ptr<Command>> m_queue;
};
