#pragma once

struct TilePosition;

// Whether a sticky tile covers a grid position. Positions under a sticky tile are left alone by
// the features that rewrite or read the grid (multipliers, expansions, transforms, rigging).
class ITileStuckChecker {
public:
    virtual ~ITileStuckChecker() = default;
    virtual bool isTileAtPositionStuck(const TilePosition& position) const = 0;
    // False only when no position is stuck at all: a walk over the grid may skip asking each.
    virtual bool isAnyTileStuck() const { return true; }

protected:
    ITileStuckChecker() = default;
    ITileStuckChecker(const ITileStuckChecker&) = default;
    ITileStuckChecker& operator=(const ITileStuckChecker&) = default;
};
