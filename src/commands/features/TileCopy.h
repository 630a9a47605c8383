#pragma once

#include "spin/tiles/SimulationTile.h"

// A copy of the tile that owns copies of its marks, so that the next spin's changes to the
// outcome do not reach what a command still has to show.
inline SimulationTile copyWithPropertyClones(const SimulationTile& tile) {
    SimulationTile copy(tile.getTile(), tile.getHeight(), tile.isSplit());
    copy.addPropertyClones(tile.getProperties());
    return copy;
}
