/*
 * Keeps a borrowed pointer to the win lines, which must stay alive while lookups are made, and
 * reads from the first line the row it crosses on a reel. Configuring has to come first.
 */
#include "spin/grid/EmptySpacer.h"

#include "engine/base/Assert.h"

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
    // A first line of 1, 0, 2 gives row 2 for reel 2.
    return firstWinline[static_cast<size_t>(reel)];
}
