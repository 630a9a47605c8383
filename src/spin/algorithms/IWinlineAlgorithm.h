#pragma once

#include "level/data/Winlines.h"
#include "spin/algorithms/IRiggingAlgorithm.h"

class SlotGrid;
struct SlotTile;

// A match algorithm that looks along one win line at a time.
class IWinlineAlgorithm : public IRiggingAlgorithm {
public:
    ~IWinlineAlgorithm() override;

    // The positions on the win line that match the tile, in visiting order; empty without a
    // real match. Wilds substitute unless the tile refuses substitution; isGroupMatch matches
    // any tile of the tile's win group instead of the tile itself.
    virtual const std::vector<TilePosition>& getMatchedTilePositions(const SlotTile* tile, const SlotGrid& grid,
                                                                     const Winline& winline, bool isGroupMatch) = 0;
};
