#pragma once

struct TilePosition;

// Whether the tile at a grid position was transformed during the current spin. The transform
// manager answers it; the expander never overwrites such a position.
class ITileTransformedChecker {
public:
    virtual ~ITileTransformedChecker() = default;
    virtual bool isTileOnPositionTransformed(const TilePosition& position) const = 0;

protected:
    ITileTransformedChecker() = default;
    ITileTransformedChecker(const ITileTransformedChecker&) = default;
    ITileTransformedChecker& operator=(const ITileTransformedChecker&) = default;
};
