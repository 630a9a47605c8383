/*
 * Answers two separate questions without looking at win lines: where a tile already lies on a
 * grid, and which riggable positions to use for a given number of tiles. Each answer is built in
 * its own member vector and returned by reference, so the next call of the same method overwrites
 * what the caller still refers to.
 */
#include "spin/algorithms/ScatterAlgorithm.h"

#include <iterator>
#include <set>

#include "spin/algorithms/IRiggableTilePositionProvider.h"
#include "spin/algorithms/TileMatch.h"
#include "spin/grid/SlotGrid.h"
#include "spin/random/RandomNumberGenerator.h"

ScatterAlgorithm::ScatterAlgorithm() = default;

ScatterAlgorithm::~ScatterAlgorithm() = default;

const std::vector<TilePosition>& ScatterAlgorithm::getMatchedTilePositions(const SlotTile* tile, const SlotGrid& grid,
                                                                           bool isGroupMatch) {
    m_matchedTilePositions.clear();
    const int reels = grid.getReelsCount();
    for (int reel = 0; reel < reels; ++reel) {
        const std::vector<const SlotTile*>& places = grid.getReelTiles(reel);
        for (size_t row = 0; row < places.size(); ++row) {
            if (tile_match::isMatch(places[row], tile, isGroupMatch)) {
                m_matchedTilePositions.emplace_back(reel, static_cast<int>(row));
            }
        }
    }
    return m_matchedTilePositions;
}

const std::vector<TilePosition>& ScatterAlgorithm::getRiggableTilePositions(const IRiggableTilePositionProvider& provider,
                                                                            int tileCount) {
    m_riggableTilePositions.clear();
    std::set<TilePosition> riggable = provider.getAllRiggableTilePositions();
    // The test for a count below 1 comes first because a negative int would turn into a huge
    // size_t in the cast.
    if (tileCount < 1 || riggable.size() < static_cast<size_t>(tileCount)) {
        return m_riggableTilePositions;
    }
    for (int chosen = 0; chosen < tileCount; ++chosen) {
        // The upper bound shrinks with the set, so the draw, cut to a whole number, indexes what
        // is left: with 5 positions left, 3.7 becomes 3 and picks the fourth.
        const double drawn = RandomNumberGenerator::getRandomNumber(0.0, static_cast<double>(riggable.size()));
        auto it = std::next(riggable.begin(), static_cast<std::ptrdiff_t>(drawn));
        m_riggableTilePositions.push_back(*it);
        // Erasing the drawn position keeps the results distinct; it was copied out before the
        // iterator became invalid.
        riggable.erase(it);
    }
    return m_riggableTilePositions;
}
