/*
 * Steps the current state through the queued snapshots of a cascade and back to the final outcome,
 * which is held aside meanwhile.
 */
#include "spin/spinner/SpinnerStateContainer.h"

#include "engine/base/Assert.h"
#include "spin/spinner/SpinnerState.h"

SpinnerStateContainer::SpinnerStateContainer(TileGenerator& tileGenerator, const EmptySpacer& emptySpacer,
                                             const GameModeManager& gameModeManager,
                                             const ITileStuckChecker& stickyTileProcessor,
                                             const ITileTransformedChecker& transformManager,
                                             const IWonJackpotAmountProvider& wonJackpotAmountProvider)
    : m_emptySpacer(&emptySpacer),
      m_gameModeManager(&gameModeManager),
      m_stickyTileProcessor(&stickyTileProcessor),
      m_currentState(std::make_shared<SpinnerState>(tileGenerator, emptySpacer, gameModeManager, stickyTileProcessor,
                                                    transformManager, wonJackpotAmountProvider)) {}

SpinnerStateContainer::~SpinnerStateContainer() = default;

void SpinnerStateContainer::storeState() {
    // A new object rather than a second pointer to the current state, because later changes to
    // that state would otherwise show up in the stored step too.
    m_spinnerStatesQueue.push_back(std::make_shared<SpinnerState>(*m_currentState));
}

void SpinnerStateContainer::useNextStoredState() {
    if (m_spinnerStatesQueue.empty()) {
        restoreStoredState();
        return;
    }
    // With F current and A, B queued, the first call holds F and shows A, the second shows B, and
    // the third finds the queue empty and brings F back.
    storeFinalState();
    m_currentState = std::move(m_spinnerStatesQueue.front());
    m_spinnerStatesQueue.pop_front();
}

void SpinnerStateContainer::storeFinalState() {
    // Only the first step may set this; on later steps the current state is a snapshot and would
    // overwrite the real outcome.
    if (m_finalState == nullptr) {
        m_finalState = m_currentState;
    }
}

void SpinnerStateContainer::restoreStoredState() {
    GAME_ASSERT(m_spinnerStatesQueue.empty(), "m_spinnerStatesQueue.empty()");
    if (m_finalState != nullptr) {
        m_currentState = std::move(m_finalState);
        m_finalState.reset();
    }
}
