#include "spin/grid/EmptySpacer.h"

#include "engine/base/Assert.h"
#include "spin/random/RandomNumberGenerator.h"

void EmptySpacer::configure(const Winlines* winlines, bool hasEmptySpaceAboveAndBelow) {
    GAME_ASSERT(winlines != nullptr, "winlines should not be Null.");
    m_winlines = winlines;
    m_hasEmptySpaceAboveAndBelow = hasEmptySpaceAboveAndBelow;
}

int EmptySpacer::getNonEmptyRowIndexForReel(int reel) const {
    GAME_ASSERT(m_winlines != nullptr, "EmptySpacer should be configured");
    GAME_ASSERT(!m_winlines->empty(), "Invalid winline count for calculating the nonEmptyRowIndex");
    const Winline& firstWinline = m_winlines->front();
    GAME_ASSERT(reel >= 0 && static_cast<size_t>(reel) < firstWinline.size(), "Reel index is out of range");
    return firstWinline[static_cast<size_t>(reel)];
}

bool EmptySpacer::isFirstSimulationTileOfReelEmpty(int reel) const {
    GAME_ASSERT(m_hasEmptySpaceAboveAndBelow, "Illegal call of isFirstSimulationTileOfReelEmpty");
    const int bit = RandomNumberGenerator::getRandomInteger(0, 1);
    if (!m_alignToFirstWinline) {
        return bit == 1;
    }
    // Tiles alternate from the top, all one row high: an empty first place puts tiles on the
    // odd rows.
    return getNonEmptyRowIndexForReel(reel) % 2 == 1;
}
