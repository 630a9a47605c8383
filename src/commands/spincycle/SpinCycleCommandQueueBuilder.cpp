/*
 * Turns the current spinner state into a queue of commands for one spin cycle.
 * createSpinCycleCommandQueue takes a queue from the pool, pushes the commands in the order in
 * which they are to play, and lets two private helpers append the win part and the drop part. The
 * helpers reach the queue through m_commandQueue, so it has to be set before either of them is
 * called. Conditions are read while the queue is built, so a queue fits just the state it was
 * built on.
 */
#include "commands/spincycle/SpinCycleCommandQueueBuilder.h"

#include "commands/ActionCommand.h"
#include "commands/CommandFactory.h"
#include "commands/CommandQueue.h"
#include "commands/CommandQueuePool.h"
#include "commands/DelayBeforeWinAnimationsCommand.h"
#include "commands/FunctionCommand.h"
#include "commands/features/FivePlusOfKindCommand.h"
#include "commands/features/MysteryCommand.h"
#include "commands/features/TransformCommand.h"
#include "commands/spincycle/PopAndDropCommand.h"
#include "commands/features/IGridLayerOperations.h"
#include "commands/spincycle/IWinAnimationBuilder.h"
#include "commands/spincycle/WinCycleAnimationCommand.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/scene/Node.h"
#include "levelassets/PopAndDropManager.h"
#include "spin/outcome/GameOutcomeStorage.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/wins/WinManager.h"

// Stores references and a raw node pointer and retains nothing, so whatever is passed in has to
// outlive the builder.
SpinCycleCommandQueueBuilder::SpinCycleCommandQueueBuilder(
    const CommandFactory& commandFactory, CommandQueuePool& commandQueuePool, const GridProvider& gridProvider,
    const SpinnerStateContainer& spinnerStateContainer, PopAndDropManager& popAndDropManager,
    IWinAnimationBuilder& winAnimationBuilder, const GameOutcomeStorage& gameOutcomeStorage,
    engine::Node* transformLayer, IGridLayerOperations& gridLayer)
    : m_commandFactory(commandFactory),
      m_commandQueuePool(commandQueuePool),
      m_gridProvider(gridProvider),
      m_spinnerStateContainer(spinnerStateContainer),
      m_popAndDropManager(popAndDropManager),
      m_winAnimationBuilder(winAnimationBuilder),
      m_gameOutcomeStorage(gameOutcomeStorage),
      m_transformLayer(transformLayer),
      m_gridLayer(gridLayer) {}

engine::Node* SpinCycleCommandQueueBuilder::gridLayerNode() const { return m_gridLayer.getGridLayer(); }

// m_commandQueue keeps its own reference to the returned queue until the next call replaces it.
std::shared_ptr<CommandQueue> SpinCycleCommandQueueBuilder::createSpinCycleCommandQueue() {
    m_commandQueue = m_commandQueuePool.acquireCommandQueue();
    // Pushed without a condition, so even a spin without a win yields a queue with two commands.
    m_commandQueue->push(m_commandFactory.createMysteryCommand(m_gridProvider, m_gridLayer));
    m_commandQueue->push(m_commandFactory.createTransformCommand(m_gridProvider, m_transformLayer, m_gridLayer));
    const WinManager& winManager = m_spinnerStateContainer.getWinManager();
    // Checked for every cycle, so that expansions of a spin without a win are reported too.
    GAME_ASSERT(winManager.getExpandedTileContainer().empty() || winManager.isWinOccurred(),
                "There is not win but expanded tiles are detected.");
    if (winManager.isWinOccurred()) {
        addTileWinAnimationCommandsToCommandQueue();
    }
    if (m_gameOutcomeStorage.getFivePlusOfKind().isOccurred()) {
        m_commandQueue->push(m_commandFactory.createDelayBeforeWinAnimationsCommand(gridLayerNode()));
    }
    if (m_popAndDropManager.isPopAndDropOccurred()) {
        m_commandQueue->push(m_commandFactory.createFivePlusOfKindCommand());
        addPopAndDropRelatedCommands();
    }
    return m_commandQueue;
}

void SpinCycleCommandQueueBuilder::addTileWinAnimationCommandsToCommandQueue() {
    const WinManager& winManager = m_spinnerStateContainer.getWinManager();
    // The pause runs on the parent of the grid layer, while the expansion and the win cycle run on
    // the layer itself; the layer must therefore be attached before the queue is built.
    m_commandQueue->push(m_commandFactory.createActionCommand(
        gridLayerNode()->getParent(), engine::Delay::create(kAfterSpinDelay), "afterSpinDelay"));
    if (!winManager.getExpandedTileContainer().empty()) {
        engine::FiniteAction* expansion = m_gridLayer.getExpansionAction();
        GAME_ASSERT(expansion != nullptr,
                    "LevelAssetsConfig.json is not configured to have expansion animation for a non-single "
                    "expanding tile.");
        m_commandQueue->push(m_commandFactory.createActionCommand(gridLayerNode(), expansion, "expansionCommand"));
    }
    // Captures the address of the animation builder instead of this object, so the command depends
    // on that builder alone being alive when it runs.
    auto runWinAnimations = m_commandFactory.createFunctionCommand(
        [builder = &m_winAnimationBuilder] { builder->runWinAnimations(); }, "runWinAnimationsCommand");
    m_commandQueue->push(runWinAnimations);
    auto winCycle = m_commandFactory.createWinCycleAnimationCommand(gridLayerNode(), m_winAnimationBuilder);
    const bool isPopAndDropOccurred = m_popAndDropManager.isPopAndDropOccurred();
    // Both commands get the same answer, read once: with a drop to follow both may be cancelled,
    // otherwise neither.
    runWinAnimations->setCancellable(isPopAndDropOccurred);
    winCycle->setCancellable(isPopAndDropOccurred);
    m_commandQueue->push(winCycle);
}

void SpinCycleCommandQueueBuilder::addPopAndDropRelatedCommands() {
    auto delay = m_commandFactory.createActionCommand(gridLayerNode(), engine::Delay::create(kPopAndDropDelay),
                                                      "PopAndDropDelay");
    // No condition is needed here, because this helper is called just when a drop has occurred.
    delay->setCancellable(true);
    m_commandQueue->push(delay);
    m_commandQueue->push(m_commandFactory.createPopAndDropCommand(m_popAndDropManager));
}
