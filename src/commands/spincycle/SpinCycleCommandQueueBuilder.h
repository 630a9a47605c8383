#pragma once

#include <memory>

class CommandFactory;
class CommandQueue;
class CommandQueuePool;
class GameOutcomeStorage;
class GridProvider;
class IGridLayerOperations;
class IWinAnimationBuilder;
class PopAndDropManager;
class SpinnerStateContainer;

namespace engine {
class Node;
}

// Decides what one spin cycle presents: always the mystery reveal and the transformations; with
// a win the short pause, the expansions, the win animations and the endless win cycle; on a
// five-or-more of a kind the delay before the win animations; on a cascading machine the
// five-of-a-kind celebration, the 2.5 s pause and the pop-and-drop. One per game scene.
//
// With a pop-and-drop to follow, the win animations may be cut short by a cancel request; without
// one they are the last thing the player sees and always run.
class SpinCycleCommandQueueBuilder {
public:
    static constexpr float kAfterSpinDelay = 0.1f;
    static constexpr float kPopAndDropDelay = 2.5f;

    SpinCycleCommandQueueBuilder(const CommandFactory& commandFactory, CommandQueuePool& commandQueuePool,
                                 const GridProvider& gridProvider, const SpinnerStateContainer& spinnerStateContainer,
                                 PopAndDropManager& popAndDropManager, IWinAnimationBuilder& winAnimationBuilder,
                                 const GameOutcomeStorage& gameOutcomeStorage, engine::Node* transformLayer,
                                 IGridLayerOperations& gridLayer);
    SpinCycleCommandQueueBuilder(const SpinCycleCommandQueueBuilder&) = delete;
    SpinCycleCommandQueueBuilder& operator=(const SpinCycleCommandQueueBuilder&) = delete;

    // A queue from the pool holding the cycle of the current spinner state; not started.
    std::shared_ptr<CommandQueue> createSpinCycleCommandQueue();

private:
    void addTileWinAnimationCommandsToCommandQueue();
    void addPopAndDropRelatedCommands();
    engine::Node* gridLayerNode() const;

    const CommandFactory& m_commandFactory;
    CommandQueuePool& m_commandQueuePool;
    const GridProvider& m_gridProvider;
    const SpinnerStateContainer& m_spinnerStateContainer;
    PopAndDropManager& m_popAndDropManager;
    IWinAnimationBuilder& m_winAnimationBuilder;
    const GameOutcomeStorage& m_gameOutcomeStorage;
    engine::Node* m_transformLayer;
    IGridLayerOperations& m_gridLayer;
    std::shared_ptr<CommandQueue> m_commandQueue;
};
