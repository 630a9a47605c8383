#include "commands/spincycle/SpinCycleCommand.h"

#include "commands/CommandFactory.h"
#include "commands/CommandQueue.h"
#include "commands/FunctionCommand.h"
#include "commands/spincycle/IWinAnimationBuilder.h"
#include "commands/spincycle/SpinCycleCommandQueueBuilder.h"
#include "engine/base/Assert.h"
#include "services/analytics/AnalyticsHandler.h"

SpinCycleCommand::SpinCycleCommand(const CommandFactory* commandFactory, IWinAnimationBuilder& winAnimationBuilder,
                                   SpinCycleCommandQueueBuilder& queueBuilder)
    : m_commandFactory(commandFactory), m_winAnimationBuilder(winAnimationBuilder), m_queueBuilder(queueBuilder) {}

SpinCycleCommand::~SpinCycleCommand() = default;

void SpinCycleCommand::virtualStart() {
    // The builder needs the state's multiplier tiles before the win cycle is created.
    m_winAnimationBuilder.onStartSpin();
    m_commandQueue = m_queueBuilder.createSpinCycleCommandQueue();
    // The last entry ends the cycle. Its completion may drop this command, and with it the
    // reference to the queue, from inside the queue's run; the pool keeps the queue alive.
    m_commandQueue->push(m_commandFactory->createFunctionCommand([this] { complete(); }, ""));
    m_commandQueue->start();
}

void SpinCycleCommand::cancel() { GAME_ASSERT(false, "SpinCycleCommand is not cancelable command"); }

void SpinCycleCommand::requestCancel() {
    if (m_commandQueue == nullptr) {
        AnalyticsHandler::postCrashlyticsCustomLog("SpinCycleCommand::requestCancel: m_commandQueue is null.");
        GAME_ASSERT(false, "m_commandQueue should not be null.");
        return;
    }
    if (!m_commandQueue->isEmpty()) {
        // Held for the call: a cancel can run the queue to its end, which drops this command.
        std::shared_ptr<CommandQueue> queue = m_commandQueue;
        queue->cancel();
    }
}
