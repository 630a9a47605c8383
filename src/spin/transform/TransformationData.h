#pragma once

#include <vector>

#include "spin/TilePosition.h"

// The positions a game mode's transform may turn into the target tile, each with the
// per-tile probability in percent.
struct TransformationData {
    std::vector<TilePosition> positions;
    int probability = 0;
    int targetTileId = -1;
};
