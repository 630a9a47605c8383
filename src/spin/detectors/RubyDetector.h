#pragma once

#include <cstdint>
#include <vector>

#include "spin/TilePosition.h"

class IOutcomeStorage;
class SlotGrid;

// Collects the ruby tiles of a spin's outcome, reel by reel and top to bottom, and hands them to
// the outcome storage; a grid without rubies tells it nothing.
class RubyDetector {
public:
    explicit RubyDetector(IOutcomeStorage& outcomeStorage);

    void detectRubies(const SlotGrid& grid) const;
    // The same for a grid whose ruby places are known (bit p for the grid's p-th place, reel by
    // reel and top to bottom).
    void detectRubiesAt(const SlotGrid& grid, uint64_t rubyPlaces) const;

private:
    IOutcomeStorage* m_outcomeStorage;
    mutable std::vector<TilePosition> m_rubyPositions;  // reused from spin to spin
};
