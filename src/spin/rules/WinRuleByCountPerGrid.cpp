/*
 * Pays one tile, or one win group, by how many matches lie anywhere on the grid. An evaluation
 * gets the matched positions, finds the row for their number and appends at most one win. The
 * group flag set at construction governs both how tiles are matched and how the win is labelled.
 * First reward and rigging count are fixed at 0, which keeps tiles with this rule out of win
 * rigging.
 */
#include "spin/rules/WinRuleByCountPerGrid.h"

#include "engine/base/Assert.h"
#include "level/data/SlotTile.h"
#include "spin/rules/HighestReward.h"
#include "spin/rules/PayTableLookup.h"
#include "spin/wins/WinData.h"

WinRuleByCountPerGrid::WinRuleByCountPerGrid(const PayTableByCount& rows, ScatterAlgorithm* algorithm, bool isGroupRule)
    : m_paytable(rows), m_algorithm(algorithm), m_isGroupRule(isGroupRule) {
    GAME_ASSERT(m_algorithm != nullptr, "m_algorithm should not be Null.");
}

WinRuleByCountPerGrid::~WinRuleByCountPerGrid() = default;

void WinRuleByCountPerGrid::appendWin(const SlotTile* tile, const SlotGrid& grid, const Winlines&,
                                      std::vector<WinData>& wins) const {
    const std::vector<TilePosition>& positions = m_algorithm->getMatchedTilePositions(tile, grid, m_isGroupRule);
    const PayTableRowByCount* row = pay_table_detail::findRowForCount(m_paytable, positions.size());
    if (row == nullptr) {
        return;
    }
    // Appended only once a row is known, so a miss leaves the caller's list as it was.
    WinData& win = wins.emplace_back();
    win.reward = row->reward;
    win.jackpot = row->jackpot;
    // A group win can mix different tiles, so it carries the group's name instead of a single
    // tile.
    if (m_isGroupRule) {
        win.groupName = tile->winGroup;
    } else {
        win.slotTile = tile;
    }
    win.tilePositions.assign(positions.begin(), positions.end());
    // This is the number matched, not the row's count: 6 matches under a largest row of 5 pay that
    // row but report 6 tiles.
    win.tileCount = static_cast<int>(positions.size());
}

std::vector<int> WinRuleByCountPerGrid::getPayTableWinCounts() const {
    std::vector<int> counts;
    counts.reserve(m_paytable.size());
    for (const PayTableRowByCount& row : m_paytable) {
        counts.push_back(row.count);
    }
    return counts;
}

int WinRuleByCountPerGrid::getFirstRewardInPayTable() const { return 0; }

// The table must have rows, as the helper asserts.
int WinRuleByCountPerGrid::getHighestRewardInPayTable() const { return win_rule_detail::highestReward(m_paytable); }

int WinRuleByCountPerGrid::getTileCountForRiggingWin() const { return 0; }

ScatterAlgorithm& WinRuleByCountPerGrid::getAlgorithm() const { return *m_algorithm; }
