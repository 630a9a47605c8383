#pragma once

#include <vector>

#include "spin/TilePosition.h"

class IRiggableTilePositionProvider;

// Root of the match algorithms. Besides matching, every algorithm proposes the grid positions
// that rigging may overwrite to force a win or a trigger with tileCount tiles: exactly tileCount
// positions, or none when the algorithm cannot place them (or does not rig at all).
//
// Results are member lists returned by reference: a result stays valid until the next call of
// the same operation on the same object, so callers copy what they keep and one object never
// serves two evaluations at once.
class IRiggingAlgorithm {
public:
    virtual ~IRiggingAlgorithm();

    virtual const std::vector<TilePosition>& getRiggableTilePositions(const IRiggableTilePositionProvider& provider,
                                                                      int tileCount) = 0;

protected:
    IRiggingAlgorithm() = default;
    IRiggingAlgorithm(const IRiggingAlgorithm&) = default;
    IRiggingAlgorithm& operator=(const IRiggingAlgorithm&) = default;
};
