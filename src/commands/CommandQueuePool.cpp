/*
 * Tells a free queue by its emptiness alone: two acquisitions with no push between them return the
 * same queue.
 */
#include "commands/CommandQueuePool.h"

#include "commands/CommandQueue.h"

CommandQueuePool::CommandQueuePool() = default;

CommandQueuePool::~CommandQueuePool() = default;

std::shared_ptr<CommandQueue> CommandQueuePool::acquireCommandQueue() {
    for (const std::shared_ptr<CommandQueue>& queue : m_commandQueues) {
        if (queue->isEmpty()) {
            return queue;
        }
    }
    m_commandQueues.push_back(std::make_shared<CommandQueue>());
    return m_commandQueues.back();
}
