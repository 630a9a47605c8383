#include "spin/TilePosition.h"

#include "engine/base/Assert.h"

TilePosition::TilePosition(int reelIndex, int rowIndex) : reel(reelIndex), row(rowIndex) {
    GAME_ASSERT(reel >= 0, "Reel should be non negative");
    GAME_ASSERT(row >= 0, "Row should be non negative");
}
