#pragma once

#include "level/data/Winlines.h"

// In game modes with empty space above and below, tiles and empty places alternate down every
// reel. The spacer decides whether a reel starts with an empty place: at random, or - when the
// spin is rigged - so that the row the first win line crosses holds a tile.
class EmptySpacer {
public:
    void configure(const Winlines* winlines, bool hasEmptySpaceAboveAndBelow);
    bool hasEmptySpaceAboveAndBelow() const { return m_hasEmptySpaceAboveAndBelow; }
    void setAlignToFirstWinline(bool alignToFirstWinline) { m_alignToFirstWinline = alignToFirstWinline; }
    bool isAlignedToFirstWinline() const { return m_alignToFirstWinline; }

    // The row the first win line crosses on the reel.
    int getNonEmptyRowIndexForReel(int reel) const;
    // Draws one random bit on every call, also when the answer comes from the win line.
    bool isFirstSimulationTileOfReelEmpty(int reel) const;

private:
    bool m_hasEmptySpaceAboveAndBelow = false;
    bool m_alignToFirstWinline = false;
    const Winlines* m_winlines = nullptr;
};
