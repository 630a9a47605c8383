#pragma once

#include "spin/grid/SimulationGrid.h"
#include "spin/grid/SlotGrid.h"
#include "spin/transform/Transformer.h"
#include "spin/wins/WinManager.h"

class EmptySpacer;
class GameModeManager;
class ITileStuckChecker;
class ITileTransformedChecker;
class IWonJackpotAmountProvider;
class TileGenerator;

// One moment of a spin's outcome: the generated grid, the visible grid, the transformer that
// changed them and the wins found on them. The spinner works on the current state; a cascade
// keeps a copy of the state before each step so the view can play the steps one by one.
//
// A copy owns its grids and the lists inside its transformer and win manager, while the
// references those two hold still designate the grids and collaborators of the state it was
// copied from.
class SpinnerState {
public:
    SpinnerState(TileGenerator& tileGenerator, const EmptySpacer& emptySpacer, const GameModeManager& gameModeManager,
                 const ITileStuckChecker& stuckChecker, const ITileTransformedChecker& transformedChecker,
                 const IWonJackpotAmountProvider& wonJackpotAmountProvider);
    SpinnerState(const SpinnerState&) = default;
    SpinnerState& operator=(const SpinnerState&) = delete;

    SimulationGrid& getSimulationGrid() { return m_simulationGrid; }
    const SimulationGrid& getSimulationGrid() const { return m_simulationGrid; }
    Transformer& getTransformer() { return m_transformer; }
    const Transformer& getTransformer() const { return m_transformer; }
    SlotGrid& getSlotGrid() { return m_slotGrid; }
    const SlotGrid& getSlotGrid() const { return m_slotGrid; }
    WinManager& getWinManager() { return m_winManager; }
    const WinManager& getWinManager() const { return m_winManager; }

private:
    SimulationGrid m_simulationGrid;
    Transformer m_transformer;
    SlotGrid m_slotGrid;
    WinManager m_winManager;
};
