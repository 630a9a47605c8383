#include "spin/rules/WinRuleByCountPerWinline.h"

#include "engine/base/Assert.h"
#include "level/SlotTile.h"
#include "spin/algorithms/LeftToRightAlgorithm.h"
#include "spin/algorithms/LeftToRightMatch.h"
#include "spin/rules/HighestReward.h"
#include "spin/rules/PayTableLookup.h"
#include "spin/wins/WinData.h"

WinRuleByCountPerWinline::WinRuleByCountPerWinline(const PayTableByCount& rows, IWinlineAlgorithm* algorithm, bool isGroupRule)
    : m_paytable(rows),
      m_algorithm(algorithm),
      m_leftToRight(dynamic_cast<const LeftToRightAlgorithm*>(algorithm)),
      m_isGroupRule(isGroupRule) {
    GAME_ASSERT(m_algorithm != nullptr, "m_algorithm should not be Null.");
}

WinRuleByCountPerWinline::~WinRuleByCountPerWinline() = default;

void WinRuleByCountPerWinline::appendWin(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines,
                                         std::vector<WinData>& wins) const {
    if (m_paytable.empty()) {
        return;
    }
    // A line whose first place shows neither the tile nor a wild that stands in for it matches
    // nothing left to right; such lines are passed over on a look at reel 0 alone. (Group
    // matching and places off the grid take the full walk.)
    const bool quickReject = m_leftToRight != nullptr && !m_isGroupRule && grid.getReelsCount() > 0;
    const std::vector<const SlotTile*>* firstReel = quickReject ? &grid.getReelTiles(0) : nullptr;
    const bool tileTakesWilds = tile != nullptr && !tile->extraFlags.notSubstituteWild;
    for (size_t winlineId = 0; winlineId < winlines.size(); ++winlineId) {
        const Winline& winline = winlines[winlineId];
        if (firstReel != nullptr && !winline.empty() && winline[0] >= 0 &&
            static_cast<size_t>(winline[0]) < firstReel->size()) {
            const SlotTile* first = (*firstReel)[static_cast<size_t>(winline[0])];
            if (first != tile && !(first != nullptr && first->extraFlags.isWild && tileTakesWilds)) {
                continue;
            }
        }
        if (m_leftToRight != nullptr) {
            // Most lines end at their first places; counting first builds positions only for wins.
            const size_t count = tile_match::countLeftToRight(tile, grid, winline, m_isGroupRule);
            const PayTableRowByCount* row = pay_table_detail::findRowForCount(m_paytable, count);
            if (row == nullptr) {
                continue;
            }
            WinData& win = startWin(*row, tile, winlineId, wins);
            for (size_t reel = 0; reel < count; ++reel) {
                win.tilePositions.push_back(TilePosition(static_cast<int>(reel), winline[reel]));
            }
            win.tileCount = static_cast<int>(count);
            continue;
        }
        const std::vector<TilePosition>& positions =
            m_algorithm->getMatchedTilePositions(tile, grid, winline, m_isGroupRule);
        const PayTableRowByCount* row = pay_table_detail::findRowForCount(m_paytable, positions.size());
        if (row == nullptr) {
            continue;
        }
        WinData& win = startWin(*row, tile, winlineId, wins);
        win.tilePositions.assign(positions.begin(), positions.end());
        win.tileCount = static_cast<int>(positions.size());
    }
}

WinData& WinRuleByCountPerWinline::startWin(const PayTableRowByCount& row, const SlotTile* tile, size_t winlineId,
                                            std::vector<WinData>& wins) const {
    WinData& win = wins.emplace_back();
    win.reward = row.reward;
    win.jackpot = row.jackpot;
    win.slotTile = tile;
    if (m_isGroupRule) {
        win.groupName = tile->winGroup;
    }
    win.winlineId = static_cast<int>(winlineId);
    return win;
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
