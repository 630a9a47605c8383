/*
 * Decides for each reel whether a flagged tile beside the win line shifts it up or down, then
 * applies all decisions to the simulation grid at once. The tiles above and below the line are
 * each reduced to a pull of some strength, and the two pulls are weighed against each other. The
 * decisions stay readable until the next reset. With no win lines set, every reel stays still.
 */
#include "spin/features/Nudger.h"

#include "engine/base/Assert.h"
#include "level/extraflags/ClassicNudgExtraFlag.h"
#include "level/data/SlotTile.h"
#include "spin/TilePosition.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/grid/SlotGrid.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/spinner/SpinnerStateContainer.h"

namespace {

// What the nudge tiles on one side of the win line ask for.
enum class Pull : unsigned char { Nothing, Random, Assertive };

// Inlined into the per-reel detection, which asks it twice per reel of every nudging spin.
[[gnu::always_inline]] inline Pull pullOf(const SlotTile* tile, bool isAboveWinline, ReelNudgeDirection wanted) {
    // No tile on this side of the line means no pull, so the other side decides alone.
    if (tile == nullptr) {
        return Pull::Nothing;
    }
    const ClassicNudgExtraFlag* flag = tile->extraFlags.classicNudgExtraFlag.get();
    GAME_ASSERT(!(tile->isEmptyTile && flag != nullptr), "An empty tile can not carry a nudge flag");
    if (flag == nullptr) {
        return Pull::Nothing;
    }
    // The effect can be assertive and still have direction None, so the direction is compared
    // before the strength is looked at.
    const Nudger::NudgingTileEffectOnReel effect(*flag, isAboveWinline);
    if (effect.getDirection() != wanted) {
        return Pull::Nothing;
    }
    return effect.isAssertive() ? Pull::Assertive : Pull::Random;
}

}  // namespace

Nudger::NudgingTileEffectOnReel::NudgingTileEffectOnReel(const ClassicNudgExtraFlag& flag, bool isAboveWinline) {
    // A tile can only be pulled towards the line. Above the line, BothWays gives a non-assertive
    // Down, Down an assertive Down, and Up gives None; below the line the directions mirror this.
    switch (flag.direction) {
        case ClassicNudgExtraFlag::Direction::BothWays:
            m_direction = isAboveWinline ? ReelNudgeDirection::Down : ReelNudgeDirection::Up;
            m_isAssertive = false;
            break;
        case ClassicNudgExtraFlag::Direction::Up:
            m_direction = isAboveWinline ? ReelNudgeDirection::None : ReelNudgeDirection::Up;
            m_isAssertive = true;
            break;
        case ClassicNudgExtraFlag::Direction::Down:
            m_direction = isAboveWinline ? ReelNudgeDirection::Down : ReelNudgeDirection::None;
            m_isAssertive = true;
            break;
        default:
            GAME_ASSERT(false, "Nudge tile direction is invalid");
    }
}

Nudger::Nudger(SpinnerStateContainer& spinnerStateContainer, const TileGenerator& tileGenerator)
    : m_spinnerStateContainer(&spinnerStateContainer), m_tileGenerator(&tileGenerator) {}

void Nudger::setWinlines(const Winlines* winlines) {
    GAME_ASSERT(winlines != nullptr, "winlines should not be Null.");
    m_winlines = winlines;
}

void Nudger::reset() {
    const size_t reels = static_cast<size_t>(m_spinnerStateContainer->getSlotGrid().getReelsCount());
    // The reel count is taken from the slot grid on each call, so a grid with a different number
    // of reels resizes the list here.
    if (m_directions.size() != reels) {
        m_directions.assign(reels, ReelNudgeDirection::None);
        return;
    }
    // Every spin of a nudging mode: cleared in place.
    for (ReelNudgeDirection& direction : m_directions) {
        direction = ReelNudgeDirection::None;
    }
}

void Nudger::applyNudging() {
    reset();
    const SlotGrid& grid = m_spinnerStateContainer->getSlotGrid();
    // Reels are decided in ascending order, which also fixes the order in which ties consume
    // random bits.
    for (size_t reel = 0; reel < m_directions.size(); ++reel) {
        m_directions[reel] = detectNudgingDirectionForReel(grid, static_cast<int>(reel));
    }
    // The nudge comes after the loop, so every decision is made before any reel is shifted. It
    // changes the simulation grid, while the decisions were read from the slot grid.
    m_spinnerStateContainer->getSimulationGrid().nudge(m_directions);
}

ReelNudgeDirection Nudger::getNudgingDirectionForReel(int reel) const {
    GAME_ASSERT(reel >= 0 && reel < static_cast<int>(m_directions.size()), "Reel index is out of range");
    return m_directions[static_cast<size_t>(reel)];
}

ReelNudgeDirection Nudger::detectNudgingDirectionForReel(const SlotGrid& grid, int reel) const {
    // Returning before the assertion below lets a mode without win lines pass through, and no
    // random bit is drawn.
    if (m_winlines == nullptr || m_winlines->empty()) {
        return ReelNudgeDirection::None;
    }
    GAME_ASSERT(m_winlines->size() == 1, "At most one winLine is supported when nudging");
    const Winline& winline = m_winlines->front();
    GAME_ASSERT(reel >= 0 && static_cast<size_t>(reel) < winline.size(), "Reel index is out of range");
    const int row = winline[static_cast<size_t>(reel)];

    // A line on the top row has no row above it: the position refuses the negative row.
    const SlotTile* above = grid.getSlotTile(TilePosition(reel, row - 1));
    // For a line crossing this reel at row 1, the neighbours are rows 0 and 2. The tile on the
    // line itself is not looked at.
    const SlotTile* below = grid.getSlotTile(TilePosition(reel, row + 1));
    const Pull up = pullOf(below, false, ReelNudgeDirection::Up);
    const Pull down = pullOf(above, true, ReelNudgeDirection::Down);

    // Two Nothing pulls are not a tie; they fall through to None at the end without a draw.
    const bool draw =
        (up == Pull::Random && down == Pull::Random) || (up == Pull::Assertive && down == Pull::Assertive);
    if (draw) {
        return RandomNumberGenerator::getRandomInteger(0, 1) == 1 ? ReelNudgeDirection::Up : ReelNudgeDirection::Down;
    }
    // Past the tie check at most one side is assertive, so testing both assertive pulls before the
    // random ones settles mixed cases: up Random with down Assertive skips this test and returns
    // Down from the next.
    if (up == Pull::Assertive) {
        return ReelNudgeDirection::Up;
    }
    if (down == Pull::Assertive) {
        return ReelNudgeDirection::Down;
    }
    if (up == Pull::Random) {
        return ReelNudgeDirection::Up;
    }
    if (down == Pull::Random) {
        return ReelNudgeDirection::Down;
    }
    return ReelNudgeDirection::None;
}
