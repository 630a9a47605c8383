/*
 * Pays when the tile matches at one fixed grid cell, taken from the first pay table row. appendWin
 * asks the algorithm about that cell and, on a match, appends a one-tile win with the row's reward
 * and jackpot.
 */
#include "spin/rules/WinRulePrecise.h"

#include "engine/base/Assert.h"
#include "spin/rules/HighestReward.h"
#include "spin/wins/WinData.h"

WinRulePrecise::WinRulePrecise(const PayTablePrecise& rows, PreciseAlgorithm* algorithm)
    : m_paytable(rows), m_algorithm(algorithm) {
    GAME_ASSERT(m_algorithm != nullptr, "m_algorithm should not be Null.");
}

WinRulePrecise::~WinRulePrecise() = default;

void WinRulePrecise::appendWin(const SlotTile* tile, const SlotGrid& grid, const Winlines&,
                               std::vector<WinData>& wins) const {
    // The level gives every paying tile a row; a rule without one simply never pays.
    if (m_paytable.empty()) {
        return;
    }
    const PayTableRowPrecise& row = m_paytable.front();
    if (!m_algorithm->isMatchFound(tile, grid, row.reel, row.row)) {
        return;
    }
    WinData& win = wins.emplace_back();
    win.reward = row.reward;
    win.jackpot = row.jackpot;
    win.tilePositions.push_back(TilePosition(row.reel, row.row));
    win.tileCount = 1;
}

// Precise rows are not chosen by a tile count, so there are none to list.
std::vector<int> WinRulePrecise::getPayTableWinCounts() const { return {}; }

// 0 even when the first row has a reward; the amount shows in getHighestRewardInPayTable.
int WinRulePrecise::getFirstRewardInPayTable() const { return 0; }

int WinRulePrecise::getHighestRewardInPayTable() const { return win_rule_detail::highestReward(m_paytable); }

// 0 because no count of tiles brings this win about, only the right cell.
int WinRulePrecise::getTileCountForRiggingWin() const { return 0; }

PreciseAlgorithm& WinRulePrecise::getAlgorithm() const { return *m_algorithm; }
