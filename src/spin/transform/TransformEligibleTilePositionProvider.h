#pragma once

#include <cstdint>
#include <vector>

#include "spin/TilePosition.h"

class ITileStuckChecker;
class SimulationGrid;
class TileGenerator;
struct SlotTile;

// The grid positions a transform may turn into a target tile: plain symbols that do not show
// the target already, outside mega tiles, transformer tiles, blanked (rigged) places, mystery
// replacements and sticky tiles. Listed in the grid's visiting order, reel by reel and top to
// bottom.
class TransformEligibleTilePositionProvider {
public:
    // With a tile generator, the tiles of its current set are told eligible by one bit each,
    // worked out once per set and target, instead of a walk over each place's flags.
    TransformEligibleTilePositionProvider(const SimulationGrid& simulationGrid, const ITileStuckChecker& stuckChecker,
                                          const TileGenerator* tileGenerator = nullptr);

    std::vector<TilePosition> getTransformEligibleTilePositions(int targetTileId) const;
    // The same list written into `positions` (emptied first), for callers that keep a buffer.
    void collectTransformEligibleTilePositions(int targetTileId, std::vector<TilePosition>& positions) const;

private:
    // Bit i for tile i of the generator's current set when a place showing it may turn into the
    // target; the set is null when there is none or it has more tiles than bits.
    struct EligibleTiles {
        const std::vector<SlotTile>* tiles = nullptr;
        unsigned long long listEpoch = 0;
        int targetTileId = 0;
        uint64_t mask = 0;
    };
    const EligibleTiles& eligibleTilesFor(int targetTileId) const;

    const SimulationGrid* m_simulationGrid;
    const ITileStuckChecker* m_stuckChecker;
    const TileGenerator* m_tileGenerator;
    // A level turns between a few game modes, each with its own set: one answer kept per set
    // (and target), the oldest given up for a new one.
    static constexpr size_t kKeptSets = 4;
    mutable EligibleTiles m_eligibleTiles[kKeptSets];
    mutable size_t m_nextReplaced = 0;
};
