#pragma once

#include <set>

#include "level/data/Winlines.h"
#include "spin/TilePosition.h"

// What rigging may touch on the current outcome: the positions that may be overwritten, in
// row-then-reel order, and a copy of the current game mode's win lines.
class IRiggableTilePositionProvider {
public:
    virtual ~IRiggableTilePositionProvider() = default;
    virtual std::set<TilePosition> getAllRiggableTilePositions() const = 0;
    virtual Winlines getWinlines() const = 0;

protected:
    IRiggableTilePositionProvider() = default;
    IRiggableTilePositionProvider(const IRiggableTilePositionProvider&) = default;
    IRiggableTilePositionProvider& operator=(const IRiggableTilePositionProvider&) = default;
};
