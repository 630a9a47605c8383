/*
 * Turns the match count of one win line into positions and, for rigging, tries shuffled win lines
 * until one can hold the tiles. Rigging works on member copies of the lines and of the riggable
 * set, so both are refilled before the shuffle and the check of each line read them.
 */
#include "spin/algorithms/LeftToRightAlgorithm.h"

#include <random>
#include <utility>

#include "engine/base/Assert.h"
#include "spin/algorithms/IRiggableTilePositionProvider.h"
#include "spin/algorithms/LeftToRightMatch.h"
#include "spin/random/RandomNumberGenerator.h"

LeftToRightAlgorithm::LeftToRightAlgorithm() = default;

LeftToRightAlgorithm::~LeftToRightAlgorithm() = default;

const std::vector<TilePosition>& LeftToRightAlgorithm::getMatchedTilePositions(const SlotTile* tile, const SlotGrid& grid,
                                                                               const Winline& winline, bool isGroupMatch) {
    m_matchedTilePositions.clear();
    const size_t count = tile_match::countLeftToRight(tile, grid, winline, isGroupMatch);
    // The match is an unbroken run from reel 0, so its length is enough to rebuild it: a count of
    // 3 gives reels 0, 1 and 2.
    for (size_t reel = 0; reel < count; ++reel) {
        m_matchedTilePositions.emplace_back(static_cast<int>(reel), winline[reel]);
    }
    return m_matchedTilePositions;
}

const std::vector<TilePosition>& LeftToRightAlgorithm::getRiggableTilePositions(const IRiggableTilePositionProvider& provider,
                                                                                int tileCount) {
    m_riggableTilePositions.clear();
    m_winlines = provider.getWinlines();
    m_riggableTilePositionSet = provider.getAllRiggableTilePositions();
    if (m_winlines.size() >= 2) {
        shuffleWinLines();
    }
    while (m_riggableTilePositions.empty() && !m_winlines.empty()) {
        const Winline& winline = m_winlines.back();
        if (static_cast<int>(winline.size()) >= tileCount) {
            identifyRiggableTilePositionsFromWinLine(winline, tileCount);
        }
        // The line is removed only after its check, because winline refers to this last element.
        m_winlines.pop_back();
    }
    return m_riggableTilePositions;
}

void LeftToRightAlgorithm::shuffleWinLines() {
    std::mt19937 generator(RandomNumberGenerator::getDeviceSeed());
    const size_t count = m_winlines.size();
    for (size_t i = 0; i + 1 < count; ++i) {
        // The range shrinks with i, which keeps every order equally likely: with 4 lines the
        // offsets run 0 to 3, then 0 to 2, then 0 to 1.
        std::uniform_int_distribution<size_t> distribution(0, count - 1 - i);
        std::swap(m_winlines[i], m_winlines[i + distribution(generator)]);
    }
}

void LeftToRightAlgorithm::identifyRiggableTilePositionsFromWinLine(const Winline& winline, int tileCount) {
    GAME_ASSERT(!winline.empty(), "winline  size should be > 0");
    // A line shorter than the count cannot hold the tiles (the caller skips such lines).
    if (tileCount < 1 || static_cast<int>(winline.size()) < tileCount) {
        return;
    }
    for (int reel = 0; reel < tileCount; ++reel) {
        const TilePosition position(reel, winline[static_cast<size_t>(reel)]);
        if (m_riggableTilePositionSet.count(position) == 0) {
            // One blocked place rejects the whole line. The places already listed must go too, or
            // the caller's loop would take the partial list for a success.
            m_riggableTilePositions.clear();
            return;
        }
        m_riggableTilePositions.push_back(position);
    }
}
