#pragma once

#include "engine/base/Assert.h"
#include "level/data/Winlines.h"
#include "spin/random/RandomNumberGenerator.h"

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
    // Draws one random bit on every call, also when the answer comes from the win line. Inline:
    // grid generation asks for every tile of a spaced reel.
    bool isFirstSimulationTileOfReelEmpty(int reel) const {
        GAME_ASSERT(m_hasEmptySpaceAboveAndBelow, "Illegal call of isFirstSimulationTileOfReelEmpty");
        const int bit = RandomNumberGenerator::getRandomInteger(0, 1);
        if (!m_alignToFirstWinline) {
            return bit == 1;
        }
        // Tiles alternate from the top, all one row high: an empty first place puts tiles on
        // the odd rows.
        return getNonEmptyRowIndexForReel(reel) % 2 == 1;
    }

private:
    bool m_hasEmptySpaceAboveAndBelow = false;
    bool m_alignToFirstWinline = false;
    const Winlines* m_winlines = nullptr;
};
