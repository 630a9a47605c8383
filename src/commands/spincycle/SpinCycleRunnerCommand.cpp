#include "commands/spincycle/SpinCycleRunnerCommand.h"

#include "commands/CommandFactory.h"
#include "commands/spincycle/SpinCycleCommand.h"
#include "engine/base/Assert.h"
#include "hud/HudLayer.h"
#include "levelassets/PopAndDropManager.h"

SpinCycleRunnerCommand::SpinCycleRunnerCommand(const CommandFactory* commandFactory,
                                               IWinAnimationBuilder& winAnimationBuilder,
                                               SpinCycleCommandQueueBuilder& queueBuilder,
                                               PopAndDropManager& popAndDropManager, HudLayer* hudLayer)
    : m_commandFactory(commandFactory),
      m_winAnimationBuilder(winAnimationBuilder),
      m_queueBuilder(queueBuilder),
      m_popAndDropManager(popAndDropManager),
      m_hudLayer(hudLayer) {}

SpinCycleRunnerCommand::~SpinCycleRunnerCommand() = default;

void SpinCycleRunnerCommand::virtualStart() { runSpinCycleCommand(); }

void SpinCycleRunnerCommand::runSpinCycleCommand() {
    m_spinCycleCommand = m_commandFactory->createSpinCycleCommand(m_winAnimationBuilder, m_queueBuilder);
    m_spinCycleCommand->setCompleteCallback([this] { onSpinCycleCommandComplete(); });
    // Asked before the cycle runs, on the state it presents: the state a drop moves to gets a
    // cycle of its own, also the last one, whose new tiles may hold mysteries and transformations.
    m_isPopAndDropCycle = m_popAndDropManager.isPopAndDropOccurred();
    // Held for the call: a cycle that completes inside start() is dropped before it returns.
    std::shared_ptr<SpinCycleCommand> cycle = m_spinCycleCommand;
    cycle->start();
}

void SpinCycleRunnerCommand::onSpinCycleCommandComplete() {
    m_spinCycleCommand.reset();
    if (m_isPopAndDropCycle) {
        runSpinCycleCommand();
        return;
    }
    m_hudLayer->displayDefaultTexts();
    complete();
}

void SpinCycleRunnerCommand::cancel() { GAME_ASSERT(false, "SpinCycleRunnerCommand is not cancelable command"); }

void SpinCycleRunnerCommand::requestCancel() {
    if (m_spinCycleCommand != nullptr) {
        std::shared_ptr<SpinCycleCommand> cycle = m_spinCycleCommand;
        cycle->requestCancel();
    }
}
