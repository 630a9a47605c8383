#pragma once

#include <vector>

#include "spin/TilePosition.h"

class ITileStuckChecker;
class SimulationGrid;

// The grid positions a transform may turn into a target tile: plain symbols that do not show
// the target already, outside mega tiles, transformer tiles, blanked (rigged) places, mystery
// replacements and sticky tiles. Listed in the grid's visiting order, reel by reel and top to
// bottom.
class TransformEligibleTilePositionProvider {
public:
    TransformEligibleTilePositionProvider(const SimulationGrid& simulationGrid, const ITileStuckChecker& stuckChecker);

    std::vector<TilePosition> getTransformEligibleTilePositions(int targetTileId) const;
    // The same list written into `positions` (emptied first), for callers that keep a buffer.
    void collectTransformEligibleTilePositions(int targetTileId, std::vector<TilePosition>& positions) const;

private:
    const SimulationGrid* m_simulationGrid;
    const ITileStuckChecker* m_stuckChecker;
};
