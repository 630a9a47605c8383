/*
 * Compares tile pointers at one grid place, so two separate tile objects with equal contents do
 * not match.
 */
#include "spin/algorithms/PreciseAlgorithm.h"

#include "spin/grid/SlotGrid.h"

PreciseAlgorithm::PreciseAlgorithm() = default;

PreciseAlgorithm::~PreciseAlgorithm() = default;

bool PreciseAlgorithm::isMatchFound(const SlotTile* tile, const SlotGrid& grid, int reel, int row) const {
    return grid.getSlotTile(TilePosition(reel, row)) == tile;
}

const std::vector<TilePosition>& PreciseAlgorithm::getRiggableTilePositions(const IRiggableTilePositionProvider&, int) {
    return m_riggableTilePositions;
}
