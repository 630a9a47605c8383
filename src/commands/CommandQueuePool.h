#pragma once

#include <memory>
#include <vector>

class CommandQueue;

// Hands out idle command queues. Every queue it creates stays in the pool for the pool's life,
// so a queue outlives the user that dropped it while it is still unwinding, and an emptied queue
// is handed out again.
class CommandQueuePool {
public:
    CommandQueuePool();
    ~CommandQueuePool();
    CommandQueuePool(const CommandQueuePool&) = delete;
    CommandQueuePool& operator=(const CommandQueuePool&) = delete;

    // The first empty queue in creation order, or a new one when every queue is busy.
    std::shared_ptr<CommandQueue> acquireCommandQueue();

    size_t getQueueCount() const { return m_commandQueues.size(); }

private:
    std::vector<std::shared_ptr<CommandQueue>> m_commandQueues;
};
