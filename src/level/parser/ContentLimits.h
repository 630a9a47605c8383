#pragma once

// Upper bounds on the counts of level and settings documents that size memory or loops. Those
// documents arrive with downloaded bundles, so each count is refused above its bound before
// anything is sized by it. The bounds are far above any machine or ladder the game shows.
namespace content_limits {

constexpr int kMaxReelsPerGameMode = 100;
constexpr int kMaxRowsPerReel = 100;      // also bounds stack heights and mega tile rows
constexpr int kMaxWinlinesPerGameMode = 10000;
constexpr int kMaxTiles = 1000;
constexpr int kMaxFreeSpinCount = 1000000;  // free spins one transition grants
constexpr int kMaxReSpinCount = 1000;
// Star levels: the star ladder of valid bets grows with the star level above the last minimum star
// level, and is rebuilt on every spin.
constexpr int kMaxStarLevel = 100000;

}  // namespace content_limits
