#pragma once

#include <set>
#include <vector>

#include "spin/TilePosition.h"
#include "spin/algorithms/IRiggableTilePositionProvider.h"
#include "spin/rigging/RigType.h"
#include "spin/rigging/TriggerRigDataProvider.h"
#include "spin/rigging/WinRigDataProvider.h"

class GameModeManager;
class ITileStuckChecker;
class SpinnerStateContainer;
struct SlotTile;

// Rewrites a freshly generated outcome so that it holds a feature trigger or a win-line win.
// Candidates come from the provider of the rig type and are tried from the back of its list
// until one can be placed; at most one is. The places come from the candidate rule's algorithm,
// among the riggable places: one-row tiles that are not empty, nudging, part of a mega tile or
// under a sticky tile. Rigged places hold a fresh tile marked Blank on the simulation grid and
// the same slot tile on the slot grid, both of the current spinner state.
//
// The container, the game mode manager and the checker must outlive the rigger. Main thread only.
class Rigger : public IRiggableTilePositionProvider {
public:
    Rigger(SpinnerStateContainer& spinnerStateContainer, const GameModeManager& gameModeManager,
           const ITileStuckChecker& tileStuckChecker);

    std::set<TilePosition> getAllRiggableTilePositions() const override;
    Winlines getWinlines() const override;
    bool isRiggableTile(const TilePosition& position) const;

    // Rig type 1 (trigger) or 2 (win).
    void applyRigging(RigType rigType);
    const IRigDataProvider& getRigDataProviderByType(RigType rigType) const;
    void replaceRiggableTilesOnGrids(int tileId);
    void replaceTileOnGrids(const TilePosition& position, const SlotTile* slotTile);

    bool isRigged() const { return m_isRigged; }
    const std::vector<TilePosition>& getRiggedTilePositions() const { return m_riggedTilePositions; }
    // Forgets the last spin's rigging: at every spin start and on scene entry.
    void reset();

private:
    SpinnerStateContainer& m_spinnerStateContainer;
    const GameModeManager& m_gameModeManager;
    const ITileStuckChecker& m_tileStuckChecker;
    TriggerRigDataProvider m_triggerRigDataProvider;
    WinRigDataProvider m_winRigDataProvider;
    std::vector<TilePosition> m_riggedTilePositions;
    bool m_isRigged = false;
};
