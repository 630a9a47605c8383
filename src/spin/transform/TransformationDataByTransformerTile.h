#pragma once

#include <vector>

#include "spin/transform/TransformationPositionData.h"

// What one transformer symbol may do in a spin: the positions it may turn (each with the
// transformer acting on it), in the order they are tried, with the per-tile probability in
// percent and the target tile.
struct TransformationDataByTransformerTile {
    std::vector<TransformationPositionData> positions;
    int probability = 0;
    int targetTileId = -1;
};
