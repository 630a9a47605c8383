/*
 * Rewrites tiles of a spin's grids so that they contain a chosen outcome. applyRigging fetches the
 * candidates for a rig type, hands this rigger to each candidate's algorithm to pick positions,
 * and writes the first hit into both the simulation grid and the slot grid. The rigged flag and
 * the positions then stay until reset, and while the flag is set, applyRigging changes nothing
 * more.
 */
#include "spin/rigging/Rigger.h"

#include "engine/base/Assert.h"
#include "level/modes/GameModeManager.h"
#include "level/data/SlotTile.h"
#include "spin/algorithms/IRiggingAlgorithm.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/grid/SlotGrid.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/tiles/SimulationTile.h"
#include "spin/wins/ITileStuckChecker.h"

Rigger::Rigger(SpinnerStateContainer& spinnerStateContainer, const GameModeManager& gameModeManager,
               const ITileStuckChecker& tileStuckChecker)
    : m_spinnerStateContainer(spinnerStateContainer),
      m_gameModeManager(gameModeManager),
      m_tileStuckChecker(tileStuckChecker),
      m_triggerRigDataProvider(gameModeManager),
      m_winRigDataProvider(gameModeManager) {}

// Accepts only a tile of height 1 that is not empty, nudging, part of a mega tile or stuck. The
// null check must stay ahead of the reads through slotTile.
bool Rigger::isRiggableTile(const TilePosition& position) const {
    const SimulationTile& tile =
        m_spinnerStateContainer.getSimulationGrid().getSimulationTileBySlotGridPosition(position);
    const SlotTile* slotTile = tile.getTile();
    return tile.getHeight() == 1 && slotTile != nullptr && !slotTile->isEmptyTile &&
           slotTile->extraFlags.classicNudgExtraFlag == nullptr && !tile.hasProperty(TileProperty::Type::PieceOfMega) &&
           !m_tileStuckChecker.isTileAtPositionStuck(position);
}

std::set<TilePosition> Rigger::getAllRiggableTilePositions() const {
    const SlotGrid& slotGrid = m_spinnerStateContainer.getSlotGrid();
    std::set<TilePosition> positions;
    for (int reel = 0; reel < slotGrid.getReelsCount(); ++reel) {
        for (int row = 0; row < slotGrid.getRowsCountForReel(reel); ++row) {
            const TilePosition position(reel, row);
            if (isRiggableTile(position)) {
                positions.insert(position);
            }
        }
    }
    return positions;
}

Winlines Rigger::getWinlines() const { return m_gameModeManager.getCurrentWinlines(); }

const IRigDataProvider& Rigger::getRigDataProviderByType(RigType rigType) const {
    switch (rigType) {
        case RigType::TRIGGER:
            return m_triggerRigDataProvider;
        case RigType::WIN:
            return m_winRigDataProvider;
        case RigType::NONE:
            break;
    }
    GAME_ASSERT(false, "There is no such a RigType.");
    return m_triggerRigDataProvider;  // not reached: the check stops the program
}

void Rigger::applyRigging(RigType rigType) {
    std::vector<RigData> candidates = getRigDataProviderByType(rigType).getRigDataContainer();
    // Candidates are tried from the back: with A, B, C in the list, C goes first, and if B yields
    // positions, A is never tried. If none does, the grids stay unchanged.
    while (!candidates.empty() && !m_isRigged) {
        const RigData& candidate = candidates.back();
        m_riggedTilePositions = candidate.m_algorithm->getRiggableTilePositions(*this, candidate.m_minTileCountToRig);
        m_isRigged = !m_riggedTilePositions.empty();
        if (m_isRigged) {
            replaceRiggableTilesOnGrids(candidate.tileId);
        }
        // candidate refers into the vector, so the pop must come after its last use.
        candidates.pop_back();
    }
}

void Rigger::replaceRiggableTilesOnGrids(int tileId) {
    const SlotTile* slotTile = m_gameModeManager.getSlotTileById(tileId);
    for (const TilePosition& position : m_riggedTilePositions) {
        replaceTileOnGrids(position, slotTile);
    }
}

// Both grids get the same tile, so that they agree on what lies at the position.
void Rigger::replaceTileOnGrids(const TilePosition& position, const SlotTile* slotTile) {
    m_spinnerStateContainer.getSimulationGrid().rigBasedOnSlotTile(position, slotTile);
    m_spinnerStateContainer.getSlotGrid().setSlotTile(slotTile, position);
}

void Rigger::reset() {
    m_riggedTilePositions.clear();
    m_isRigged = false;
}
