#pragma once

#include <deque>
#include <memory>

#include "spin/spinner/SpinnerState.h"

class EmptySpacer;
class GameModeManager;
class ITileStuckChecker;
class ITileTransformedChecker;
class IWonJackpotAmountProvider;
class TileGenerator;

// The spinner's current state, the final outcome held aside while cascade steps are shown, and
// the stored states before each cascade step, oldest first.
//
// After a spin the game calls useNextStoredState once: without cascades nothing changes; with n
// steps the final outcome is held and the state before the first step becomes current. Each of
// the next n calls shows the following step, the last one bringing the final outcome back.
class SpinnerStateContainer {
public:
    // The checkers and the provider are kept by address (the spinner builds some of them after
    // this container); nothing is asked of them here.
    SpinnerStateContainer(TileGenerator& tileGenerator, const EmptySpacer& emptySpacer,
                          const GameModeManager& gameModeManager, const ITileStuckChecker& stickyTileProcessor,
                          const ITileTransformedChecker& transformManager,
                          const IWonJackpotAmountProvider& wonJackpotAmountProvider);
    ~SpinnerStateContainer();
    SpinnerStateContainer(const SpinnerStateContainer&) = delete;
    SpinnerStateContainer& operator=(const SpinnerStateContainer&) = delete;

    // Inline: a spin asks for them a few dozen times.
    SlotGrid& getSlotGrid() { return m_currentState->getSlotGrid(); }
    const SlotGrid& getSlotGrid() const { return m_currentState->getSlotGrid(); }
    SimulationGrid& getSimulationGrid() { return m_currentState->getSimulationGrid(); }
    const SimulationGrid& getSimulationGrid() const { return m_currentState->getSimulationGrid(); }
    Transformer& getTransformer() { return m_currentState->getTransformer(); }
    const Transformer& getTransformer() const { return m_currentState->getTransformer(); }
    WinManager& getWinManager() { return m_currentState->getWinManager(); }
    const WinManager& getWinManager() const { return m_currentState->getWinManager(); }
    const std::shared_ptr<SpinnerState>& getCurrentState() const { return m_currentState; }

    // A copy of the current state at the back of the queue.
    void storeState();
    void useNextStoredState();
    // Holds the current state unless a final state is held already.
    void storeFinalState();
    // The queue must be empty; a held final state becomes current again.
    void restoreStoredState();

    size_t getStoredStateCount() const { return m_spinnerStatesQueue.size(); }
    bool hasFinalState() const { return m_finalState != nullptr; }

private:
    const EmptySpacer* m_emptySpacer;
    const GameModeManager* m_gameModeManager;
    const ITileStuckChecker* m_stickyTileProcessor;
    std::shared_ptr<SpinnerState> m_currentState;
    std::shared_ptr<SpinnerState> m_finalState;
    std::deque<std::shared_ptr<SpinnerState>> m_spinnerStatesQueue;
};
