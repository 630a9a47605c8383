#include "spin/rules/WinRuleByCountPerWinline.h"

#include "engine/base/Assert.h"
#include "level/SlotTile.h"
#include "spin/rules/HighestReward.h"
#include "spin/rules/PayTableLookup.h"
#include "spin/wins/WinData.h"

WinRuleByCountPerWinline::WinRuleByCountPerWinline(const PayTableByCount& rows, IWinlineAlgorithm* algorithm, bool isGroupRule)
    : m_paytable(rows), m_algorithm(algorithm), m_isGroupRule(isGroupRule) {
    GAME_ASSERT(m_algorithm != nullptr, "m_algorithm should not be Null.");
}

WinRuleByCountPerWinline::~WinRuleByCountPerWinline() = default;

void WinRuleByCountPerWinline::appendWin(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines,
                                         std::vector<WinData>& wins) const {
    if (m_paytable.empty()) {
        return;
    }
    for (size_t winlineId = 0; winlineId < winlines.size(); ++winlineId) {
        const std::vector<TilePosition>& positions =
            m_algorithm->getMatchedTilePositions(tile, grid, winlines[winlineId], m_isGroupRule);
        const PayTableRowByCount* row = pay_table_detail::findRowForCount(m_paytable, positions.size());
        if (row == nullptr) {
            continue;
        }
        WinData& win = wins.emplace_back();
        win.reward = row->reward;
        win.jackpot = row->jackpot;
        win.slotTile = tile;
        if (m_isGroupRule) {
            win.groupName = tile->winGroup;
        }
        win.winlineId = static_cast<int>(winlineId);
        win.tilePositions.assign(positions.begin(), positions.end());
        win.tileCount = static_cast<int>(positions.size());
    }
}

std::vector<int> WinRuleByCountPerWinline::getPayTableWinCounts() const {
    std::vector<int> counts;
    counts.reserve(m_paytable.size());
    for (const PayTableRowByCount& row : m_paytable) {
        counts.push_back(row.count);
    }
    return counts;
}

int WinRuleByCountPerWinline::getFirstRewardInPayTable() const {
    GAME_ASSERT(!m_paytable.empty(), "The pay table should not be empty when calling this function");
    return m_paytable.front().reward;
}

int WinRuleByCountPerWinline::getHighestRewardInPayTable() const { return win_rule_detail::highestReward(m_paytable); }

int WinRuleByCountPerWinline::getTileCountForRiggingWin() const {
    GAME_ASSERT(!m_paytable.empty(), "The pay table should not be empty when calling this function");
    return m_paytable.front().count;
}

IWinlineAlgorithm& WinRuleByCountPerWinline::getAlgorithm() const { return *m_algorithm; }
