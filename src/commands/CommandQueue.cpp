#include "commands/CommandQueue.h"

#include <algorithm>
#include <vector>

#include "commands/Command.h"
#include "engine/base/Assert.h"

CommandQueue::~CommandQueue() = default;

void CommandQueue::push(std::shared_ptr<Command> command) {
    GAME_ASSERT(command != nullptr, "command != nullptr");
    command->setCompleteCallback([this] { commandCompleteCallback(); });
    m_queue.push_back(std::move(command));
}

void CommandQueue::start() {
    GAME_ASSERT(!m_queue.empty(), "Starting an empty command queue");
    startFrontUnlessStarted();
}

void CommandQueue::commandCompleteCallback() {
    GAME_ASSERT(!m_queue.empty(), "A command completed in an empty command queue");
    m_queue.pop_front();
    startFrontUnlessStarted();
}

void CommandQueue::startFrontUnlessStarted() {
    if (m_queue.empty() || m_queue.front()->isStarted()) {
        return;
    }
    // Held for the call: a command that completes inside start() is removed from the queue
    // before start() returns.
    std::shared_ptr<Command> front = m_queue.front();
    front->start();
}

void CommandQueue::cancel() {
    GAME_ASSERT(!isEmpty(), "Cancelling an empty command queue");
    // The commands are visited over a snapshot: a cancel request may end a command at once, and
    // its completion changes the queue while it is being visited.
    const std::vector<std::shared_ptr<Command>> visited(m_queue.begin(), m_queue.end());
    std::vector<Command*> cancelled;
    for (const std::shared_ptr<Command>& command : visited) {
        if (command->isCancellable()) {
            command->cancel();
            cancelled.push_back(command.get());
        } else {
            command->requestCancel();
        }
    }
    std::erase_if(m_queue, [&cancelled](const std::shared_ptr<Command>& command) {
        return std::find(cancelled.begin(), cancelled.end(), command.get()) != cancelled.end();
    });
    startFrontUnlessStarted();
}

void CommandQueue::clear() {
    if (m_queue.empty()) {
        return;
    }
    std::deque<std::shared_ptr<Command>> dropped;
    dropped.swap(m_queue);
    if (dropped.front()->isStarted()) {
        m_queue.push_back(std::move(dropped.front()));
    }
    // `dropped` goes here; the commands it held last are destroyed with it, after the queue is
    // already in its new state.
}

void CommandQueue::dropAll() {
    std::deque<std::shared_ptr<Command>> dropped;
    dropped.swap(m_queue);
    // `dropped` goes here, after the queue is already empty.
}
