#include "spin/spinner/SpinnerState.h"

// The transformer is built before the slot grid it acts on; it only keeps the grid's address.
SpinnerState::SpinnerState(TileGenerator& tileGenerator, const EmptySpacer& emptySpacer,
                           const GameModeManager& gameModeManager, const ITileStuckChecker& stuckChecker,
                           const ITileTransformedChecker& transformedChecker,
                           const IWonJackpotAmountProvider& wonJackpotAmountProvider)
    : m_simulationGrid(tileGenerator, emptySpacer),
      m_transformer(m_simulationGrid, m_slotGrid, gameModeManager, tileGenerator, stuckChecker),
      m_winManager(m_simulationGrid, stuckChecker, wonJackpotAmountProvider, transformedChecker) {}
