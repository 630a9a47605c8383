#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "level/data/Winlines.h"
#include "spin/TilePosition.h"
#include "spin/features/Expander.h"
#include "spin/tiles/MegaMultiplierTileDuplicationDetector.h"
#include "spin/tiles/MultiplierTile.h"
#include "spin/wins/WinData.h"
#include "spin/wins/WinDetector.h"
#include "spin/wins/WinLineMultiplierData.h"

class IWonJackpotAmountProvider;
class SimulationGrid;

// Turns the grid of a spinner state into priced wins: detects them, lets expanding symbols
// grow and detects again, applies the spin's reward multiplier, the multiplier tiles on each
// win's line and the game mode's win multiplier (in that order), pays bet x reward / 10 and
// records the largest jackpot won. Credits add up over the evaluations of one spin (cascades)
// until reset at the next spin start.
//
// Results are deterministic: wins come in the order of the tiles' indexes in the current game
// mode's tile set (setTiles), and both sorts - by win line in the filter, by reward before
// expanding - are stable, so ties keep the order in which wins were found on every run.
//
// Wins of a win group on the whole grid and wins at an exact position carry no slot tile;
// nothing here reads the tile of such a win.
//
// Copied member by member with its spinner state; a copy shares the grid, the checkers and the
// provider. Scratch storage (the multiplier tiles by place, detection buffers) is reused from
// evaluation to evaluation, so a warmed-up evaluation allocates little beyond the wins' own
// group names.
class WinManager {
public:
    WinManager(const SimulationGrid& simulationGrid, const ITileStuckChecker& stuckChecker,
               const IWonJackpotAmountProvider& jackpotAmountProvider, const ITileTransformedChecker& transformChecker);

    // The current game mode's win lines (not owned); null fails "winlines should not be Null.".
    void setWinlines(const Winlines* winlines);
    // The current game mode's tiles (not owned), which fix the order of the wins.
    void setTiles(const std::vector<SlotTile>* tiles);
    // What the evaluation asks of a tile set: whether it holds an expanding tile and a tile of
    // a group rule.
    struct TileSetTraits {
        bool mayExpand = true;
        bool groupRules = true;
    };
    static TileSetTraits traitsOf(const std::vector<SlotTile>& tiles);
    // The same as setTiles, with the set's traits already known: a caller that keeps them per
    // tile set skips the walks over the tiles on each game-mode change.
    void setTiles(const std::vector<SlotTile>* tiles, const TileSetTraits& traits);

    // Spin start: bet, credits and adjustment 0, no jackpot win; the wins stay.
    void reset();
    // Only detection (before transformer tiles act): the bet and the wins, nothing else.
    void checkForWin(SlotGrid& grid, int64_t bet);
    // The full evaluation of a grid; the grid changes where symbols expand.
    void calculate(SlotGrid& grid, float rewardMultiplier, int64_t bet);

    bool isWinOccurred() const { return !m_winData.empty(); }
    // Every reward times the factor, truncated toward zero.
    void applyRewardMultiplier(float rewardMultiplier);
    // The multiplier tiles on each win's line multiply its reward.
    void applyWinMultipliers(const SlotGrid& grid);

    void setWinMultiplier(int winMultiplier) { m_winMultiplier = winMultiplier; }
    int getWinMultiplier() const { return m_winMultiplier; }
    // bet x reward / 10; the bet must be a multiple of 10 ("Bet is not divisible by 10").
    static int64_t getWinAmountFromRewardAndBet(int reward, int64_t bet);

    // Every position of every win, by row then reel.
    std::set<TilePosition, CompareByTileRowThenReel> getWonTilePositionSet() const;
    const WinData& getJackpotWinData() const { return m_jackpotWinData; }
    bool isJackpotWinOccurred() const { return m_jackpotWinData.jackpotAmount > 0; }
    int64_t getJackpotWonAmount() const { return m_jackpotWinData.jackpotAmount; }
    // Every jackpot of the spin so far: each evaluation of a cascade may win one, while the
    // jackpot record above keeps only the latest.
    int getSpinJackpotCount() const { return m_spinJackpotCount; }
    int64_t getSpinJackpotWonAmount() const { return m_spinJackpotWonAmount; }
    // Replaces (does not add to) the amount added to the spin's win afterwards.
    void adjustCurrentSpinWinAmount(int64_t amount) { m_winAdjustment = amount; }
    // The credits of the spin so far, adjustment included.
    int64_t getCurrentSpinWinCredits() const { return m_currentSpinWinCredits + m_winAdjustment; }

    int64_t getBet() const { return m_bet; }
    const std::vector<WinData>& getWinData() const { return m_winData; }
    const std::vector<ExpandedTile>& getExpandedTileContainer() const { return m_expander.getExpandedTileContainer(); }
    const std::vector<WinLineMultiplierData>& getWinLineMultiplierDataContainer() const {
        return m_winLineMultiplierDataContainer;
    }
    const WinDetector& getWinDetector() const { return m_winDetector; }
    // Off: wins are always found by the general detection (see WinDetector).
    void setPlainEvaluationEnabled(bool enabled) { m_winDetector.setPlainEvaluationEnabled(enabled); }
    // For the next evaluation only (see WinDetector::setKnownTileIndexes).
    void setKnownTileIndexes(const uint8_t* indexes, const std::vector<SlotTile>* tiles,
                             const TilePosition* turned = nullptr, size_t turnedCount = 0) {
        m_winDetector.setKnownTileIndexes(indexes, tiles, turned, turnedCount);
    }
    // See WinDetector::setKnownOtherTile.
    void setKnownOtherTile(const SlotTile* tile) { m_winDetector.setKnownOtherTile(tile); }
    // Drops the win tables kept per tile set (the level they were built for is gone).
    void forgetModeTables() { m_winDetector.forgetModeTables(); }

private:
    void detectActiveMultipliers(const SlotGrid& grid);
    // The multiplier tiles of the grid by place, sticky ones left out.
    void buildMultiplierTileContainer(const SlotGrid& grid);
    const MultiplierTile* findMultiplierTile(const TilePosition& position) const;
    WinLineMultiplierData getWinLineMultiplierData(int winlineId, const WinData& win);
    void completeWinDataCalculation();
    const Winlines& winlines() const;

    const SimulationGrid* m_simulationGrid;
    const ITileStuckChecker* m_stuckChecker;
    const IWonJackpotAmountProvider* m_jackpotAmountProvider;
    WinDetector m_winDetector;
    Expander m_expander;
    // False once the tile set is known to hold no expanding tile: every tile on the grid is one
    // of the set's, so no win can expand a reel and the expander is not asked.
    bool m_mayExpand = true;
    const Winlines* m_winlines = nullptr;
    int m_winMultiplier = 1;
    int64_t m_bet = 0;
    std::vector<WinData> m_winData;
    WinData m_jackpotWinData;
    int64_t m_currentSpinWinCredits = 0;
    int m_spinJackpotCount = 0;
    int64_t m_spinJackpotWonAmount = 0;
    int64_t m_winAdjustment = 0;
    std::vector<WinLineMultiplierData> m_winLineMultiplierDataContainer;

    // Scratch: index into m_multiplierTiles per place (reel * m_placeRows + row), -1 for none.
    std::vector<int> m_multiplierTileIndexByPlace;
    std::vector<MultiplierTile> m_multiplierTiles;
    int m_placeReels = 0;
    int m_placeRows = 0;
    MegaMultiplierTileDuplicationDetector m_megaDuplicationDetector;
};
