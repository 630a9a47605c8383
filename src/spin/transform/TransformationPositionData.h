#pragma once

#include "spin/TilePosition.h"

// A position a transformer tile may turn, with the position of that transformer.
struct TransformationPositionData {
    TilePosition position;
    TilePosition transformerPosition;
};
