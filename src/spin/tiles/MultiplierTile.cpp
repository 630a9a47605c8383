/*
 * Fills a multiplier record and checks its value; the mega tile may be null, which the duplication
 * detector treats as an ordinary tile.
 */
#include "spin/tiles/MultiplierTile.h"

#include "engine/base/Assert.h"
#include "spin/tiles/MegaTileProperty.h"

MultiplierTile::MultiplierTile(int multiplierValueIn, bool involvedInWinIn,
                               std::shared_ptr<MegaTileProperty> megaTileIn)
    : multiplierValue(multiplierValueIn), involvedInWin(involvedInWinIn), megaTile(std::move(megaTileIn)) {
    GAME_ASSERT(multiplierValue >= 1, "multiplier Value should be >= 1");
}
