#pragma once

#include <vector>

#include "level/data/Winlines.h"
#include "spin/grid/ReelNudgeDirection.h"

class SlotGrid;
class SpinnerStateContainer;
class TileGenerator;
struct ClassicNudgExtraFlag;

// Classic nudges: in a game mode with one win line, a reel whose nudge tile lies right above or
// right below the line is shifted by one position so that the tile lands on it. The spinner runs
// it at every spin start, right after the grid is generated, and extracts the slot grid again.
//
// A nudge tile's flag says which ways it may pull its reel: one way only (assertive) or both
// ways. Assertive pulls win over both-way ones; when the tiles on both sides pull equally hard
// one random bit decides (1 up, 0 down). No other case draws.
class Nudger {
public:
    // What one nudge tile next to the win line does to its reel: a tile below the line pulls
    // the reel up, one above pulls it down, when its flag allows that way. One-way flags are
    // assertive whichever side the tile is on.
    class NudgingTileEffectOnReel {
    public:
        NudgingTileEffectOnReel(const ClassicNudgExtraFlag& flag, bool isAboveWinline);

        ReelNudgeDirection getDirection() const { return m_direction; }
        bool isAssertive() const { return m_isAssertive; }

    private:
        ReelNudgeDirection m_direction = ReelNudgeDirection::None;
        bool m_isAssertive = false;
    };

    Nudger(SpinnerStateContainer& spinnerStateContainer, const TileGenerator& tileGenerator);

    // The current game mode's win lines (not owned); null fails "winlines should not be Null.".
    void setWinlines(const Winlines* winlines);
    // One "none" per reel of the current slot grid.
    void reset();
    // Decides every reel, ascending, then nudges the current simulation grid.
    void applyNudging();

    // The direction decided for the reel in this spin.
    ReelNudgeDirection getNudgingDirectionForReel(int reel) const;
    const std::vector<ReelNudgeDirection>& getNudgingDirections() const { return m_directions; }

    // The decision for one reel of the slot grid; draws one bit for an undecided pull.
    ReelNudgeDirection detectNudgingDirectionForReel(const SlotGrid& grid, int reel) const;

private:
    SpinnerStateContainer* m_spinnerStateContainer;
    const TileGenerator* m_tileGenerator;  // kept for the spin's own bookkeeping; the decision never draws tiles
    const Winlines* m_winlines = nullptr;
    std::vector<ReelNudgeDirection> m_directions;
};
