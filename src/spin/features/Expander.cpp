/*
 * Writes an expanding tile of a win over the other rows of its reel and records each expansion.
 * Each win position passes the tile, flag and reel checks, then every row of that reel is tested
 * against the simulation grid and the two checkers before the slot grid is written. The record
 * also blocks a second expansion of the same reel, so it has to be cleared between evaluations.
 */
#include "spin/features/Expander.h"

#include <utility>

#include "engine/base/Assert.h"
#include "level/data/SlotTile.h"
#include "spin/features/ITileTransformedChecker.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/grid/SlotGrid.h"
#include "spin/wins/ITileStuckChecker.h"
#include "spin/wins/WinData.h"

Expander::Expander(const ITileTransformedChecker& transformChecker, const ITileStuckChecker& stuckChecker,
                   const SimulationGrid& simulationGrid)
    : m_transformChecker(&transformChecker), m_simulationGrid(&simulationGrid), m_stuckChecker(&stuckChecker) {}

void Expander::expandGridIfNecessary(SlotGrid& grid, const std::vector<WinData>& wins) {
    GAME_ASSERT(m_expandedTileContainer.empty(), "m_expandedTileContainer.empty()");
    for (const WinData& win : wins) {
        for (const TilePosition& position : win.tilePositions) {
            expandTileIfNecessary(grid, win.slotTile, position);
        }
    }
}

void Expander::expandTileIfNecessary(SlotGrid& grid, const SlotTile* winTile, const TilePosition& position) {
    const SlotTile* tile = grid.getSlotTile(position);
    // Tiles are compared by pointer. With a null winTile, only a wild can pass.
    if (tile == nullptr || (tile != winTile && !tile->extraFlags.isWild)) {
        return;
    }
    if (!tile->extraFlags.expandingExtraFlag && !tile->extraFlags.expandingSingleExtraFlag) {
        return;
    }
    // Once a reel is filled, its later win positions show the same expanding tile and would
    // qualify again without this check.
    if (isExpandedTileInReel(position.reel)) {
        return;
    }
    const int rowCount = grid.getRowsCountForReel(position.reel);
    std::vector<int> rows = getAffectedRows(position, rowCount);
    // Nothing is recorded here, so a later win position in this reel may still expand.
    if (rows.empty()) {
        return;
    }
    for (int row : rows) {
        grid.setSlotTile(tile, TilePosition(position.reel, row));
    }
    // On a reel of 4 rows, 3 overwritten rows with expandingExtraFlag give false; 2 rows, or a
    // tile with only expandingSingleExtraFlag, give true.
    const bool isSingle = static_cast<int>(rows.size()) != rowCount - 1 || !tile->extraFlags.expandingExtraFlag;
    m_expandedTileContainer.emplace_back(tile, position, isSingle, std::move(rows));
}

bool Expander::isExpandedTileInReel(int reel) const {
    for (const ExpandedTile& expanded : m_expandedTileContainer) {
        if (expanded.getPosition().reel == reel) {
            return true;
        }
    }
    return false;
}

std::vector<int> Expander::getAffectedRows(const TilePosition& tilePosition, int rowCount) const {
    std::vector<int> rows;
    for (int row = 0; row < rowCount; ++row) {
        if (shouldTileExpand(tilePosition, TilePosition(tilePosition.reel, row))) {
            rows.push_back(row);
        }
    }
    return rows;
}

bool Expander::shouldTileExpand(const TilePosition& tilePosition, const TilePosition& candidate) const {
    // The tile's own row never counts as affected, so a full expansion is rowCount - 1 rows.
    if (candidate.row == tilePosition.row) {
        return false;
    }
    const SimulationTile& simulationTile = m_simulationGrid->getSimulationTileBySlotGridPosition(candidate);
    const SlotTile* slotTile = simulationTile.getTile();
    if (slotTile != nullptr && slotTile->extraFlags.notSubstituteWild) {
        return false;
    }
    if (simulationTile.hasProperty(TileProperty::Type::PieceOfMega) ||
        simulationTile.hasProperty(TileProperty::Type::Transformer)) {
        return false;
    }
    return !m_transformChecker->isTileOnPositionTransformed(candidate) &&
           !m_stuckChecker->isTileAtPositionStuck(candidate);
}
