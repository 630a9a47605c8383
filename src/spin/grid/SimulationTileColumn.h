#pragma once

#include <vector>

#include "spin/grid/DoubleEndedColumn.h"
#include "spin/tiles/SimulationTile.h"

// One reel's generated tiles, index 0 at the top.
using SimulationTileColumn = DoubleEndedColumn<SimulationTile>;
// The columns of a simulation grid, reel 0 first.
using SimulationTileColumns = std::vector<SimulationTileColumn>;
