/*
 * Turns the match count of each win line into a pay table row and appends a win for each line that
 * finds one. A left-to-right rule for a single tile first narrows the lines to a bit mask by
 * looking at the first reel, then walks the lines in the mask; other rules walk the lines one by
 * one. Both routes meet in startWin, which fills the fields that don't depend on the positions.
 * The methods keep no state between calls: results go into the caller's vector, behind whatever it
 * already holds.
 */
#include "spin/rules/WinRuleByCountPerWinline.h"

#include <cstdint>

#include "engine/base/Assert.h"
#include "level/data/SlotTile.h"
#include "spin/algorithms/LeftToRightAlgorithm.h"
#include "spin/algorithms/LeftToRightMatch.h"
#include "spin/rules/HighestReward.h"
#include "spin/rules/PayTableLookup.h"
#include "spin/wins/WinData.h"

// m_leftToRight is a second, non-owning view of the object m_algorithm owns, so it must never be
// deleted. It stays null for an algorithm of another kind, and that choice, made once here,
// decides which matching route the rule takes.
WinRuleByCountPerWinline::WinRuleByCountPerWinline(const PayTableByCount& rows, IWinlineAlgorithm* algorithm, bool isGroupRule)
    : m_paytable(rows),
      m_algorithm(algorithm),
      m_leftToRight(dynamic_cast<const LeftToRightAlgorithm*>(algorithm)),
      m_isGroupRule(isGroupRule) {
    GAME_ASSERT(m_algorithm != nullptr, "m_algorithm should not be Null.");
}

WinRuleByCountPerWinline::~WinRuleByCountPerWinline() = default;

// Wins come out in ascending line order on both routes.
void WinRuleByCountPerWinline::appendWin(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines,
                                         std::vector<WinData>& wins) const {
    if (m_paytable.empty()) {
        return;
    }
    // The null test must stand before the call, which reads the tile's flags. A group rule is kept
    // out because the first-reel look compares with this one tile, not with its group. A false
    // return has appended nothing, so the full walk below can't record a win twice.
    if (m_leftToRight != nullptr && !m_isGroupRule && tile != nullptr && appendLeftToRightWins(tile, grid, winlines, wins)) {
        return;
    }
    for (size_t winlineId = 0; winlineId < winlines.size(); ++winlineId) {
        appendLineWin(tile, grid, winlines[winlineId], winlineId, wins);
    }
}

bool WinRuleByCountPerWinline::appendLeftToRightWins(const SlotTile* tile, const SlotGrid& grid,
                                                     const Winlines& winlines, std::vector<WinData>& wins) const {
    // A line whose first place shows neither the tile nor a wild standing in for it matches
    // nothing left to right. Which lines pass that look is worked out for all lines at once, as
    // a bit mask, without a branch per line (the tiles are random, so such branches would be
    // mispredicted); only the lines left are walked, in line order. Lines whose first place is
    // off the grid are left to the walk, which reports them.
    constexpr size_t kMaxRows = 16;
    // One bit per line in a uint64_t; a shift by 64 or more would be undefined.
    constexpr size_t kMaxLines = 64;
    if (grid.getReelsCount() == 0 || winlines.size() > kMaxLines) {
        return false;
    }
    const std::vector<const SlotTile*>& firstReel = grid.getReelTiles(0);
    const size_t rows = firstReel.size();
    if (rows == 0 || rows > kMaxRows) {
        return false;
    }
    // A tile flagged notSubstituteWild can start a line only with itself, so wilds on the first
    // reel don't make a row a candidate for it.
    const bool tileTakesWilds = !tile->extraFlags.notSubstituteWild;
    uint32_t candidateRows = 0;
    for (size_t row = 0; row < rows; ++row) {
        const SlotTile* first = firstReel[row];
        const bool candidate = first == tile || (first != nullptr && first->extraFlags.isWild && tileTakesWilds);
        candidateRows |= static_cast<uint32_t>(candidate) << row;
    }
    uint64_t candidateLines = 0;
    for (size_t winlineId = 0; winlineId < winlines.size(); ++winlineId) {
        const Winline& winline = winlines[winlineId];
        // An empty line gets row -1 and so counts as off the grid, which keeps it in the mask.
        const int row = winline.empty() ? -1 : winline[0];
        const bool onGrid = row >= 0 && static_cast<size_t>(row) < rows;
        // With three rows and the tile on rows 0 and 2, candidateRows is binary 101: a line
        // starting on row 1 gets 0 and is dropped, one starting on row 2 gets 1, and one starting
        // on row 5 gets 1 because it is off the grid.
        const uint32_t rowBit = onGrid ? (candidateRows >> static_cast<unsigned>(row)) & 1u : 1u;
        // Widened before the shift, since line ids reach 63 and a 32-bit value can't be shifted
        // that far.
        candidateLines |= static_cast<uint64_t>(rowBit) << winlineId;
    }
    appendWinOnLines(tile, grid, winlines, candidateLines, wins);
    // True even when the mask was empty: the lines are settled and must not be walked again.
    return true;
}

void WinRuleByCountPerWinline::appendWinOnLines(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines,
                                                uint64_t lines, std::vector<WinData>& wins) const {
    // Checked again here because callers can enter with their own mask without passing through
    // appendWin.
    if (m_paytable.empty()) {
        return;
    }
    const bool ownTile = m_leftToRight != nullptr && !m_isGroupRule && tile != nullptr;
    while (lines != 0) {
        const size_t winlineId = static_cast<size_t>(__builtin_ctzll(lines));
        lines &= lines - 1;
        // Bits beyond the last line are ignored rather than used as an index.
        if (winlineId >= winlines.size()) {
            continue;
        }
        if (!ownTile) {
            appendLineWin(tile, grid, winlines[winlineId], winlineId, wins);
            continue;
        }
        // Most lines walked here pay nothing: they are counted in this loop, and only a paying
        // line leaves it to be recorded.
        const Winline& winline = winlines[winlineId];
        const size_t count = tile_match::countLeftToRightOwnTile(tile, grid, winline);
        if (const PayTableRowByCount* row = pay_table_detail::findRowForCount(m_paytable, count)) {
            appendLeftToRightWin(*row, tile, winline, winlineId, count, wins);
        }
    }
}

void WinRuleByCountPerWinline::appendLeftToRightWin(const PayTableRowByCount& row, const SlotTile* tile,
                                                    const Winline& winline, size_t winlineId, size_t count,
                                                    std::vector<WinData>& wins) const {
    WinData& win = startWin(row, tile, winlineId, wins);
    // The place in the line is the reel and its value the row: a count of 3 on the line {1, 0, 1,
    // 2, 2} records (0,1), (1,0) and (2,1). The count must not exceed the line's length.
    for (size_t reel = 0; reel < count; ++reel) {
        win.tilePositions.push_back(TilePosition(static_cast<int>(reel), winline[reel]));
    }
    win.tileCount = static_cast<int>(count);
}

void WinRuleByCountPerWinline::appendLineWin(const SlotTile* tile, const SlotGrid& grid, const Winline& winline,
                                             size_t winlineId, std::vector<WinData>& wins) const {
    if (m_leftToRight != nullptr) {
        // Counting first builds positions only for wins.
        const size_t count = m_isGroupRule || tile == nullptr
                                 ? tile_match::countLeftToRight(tile, grid, winline, m_isGroupRule)
                                 : tile_match::countLeftToRightOwnTile(tile, grid, winline);
        if (const PayTableRowByCount* row = pay_table_detail::findRowForCount(m_paytable, count)) {
            appendLeftToRightWin(*row, tile, winline, winlineId, count, wins);
        }
        return;
    }
    // Other algorithms may match places that don't start at the first reel, so the positions
    // themselves are needed; their number is the count looked up.
    const std::vector<TilePosition>& positions = m_algorithm->getMatchedTilePositions(tile, grid, winline, m_isGroupRule);
    const PayTableRowByCount* row = pay_table_detail::findRowForCount(m_paytable, positions.size());
    if (row == nullptr) {
        return;
    }
    WinData& win = startWin(*row, tile, winlineId, wins);
    win.tilePositions.assign(positions.begin(), positions.end());
    win.tileCount = static_cast<int>(positions.size());
}

// Leaves tilePositions and tileCount to the caller. The returned reference points into the vector,
// so it must be used before another win is appended.
WinData& WinRuleByCountPerWinline::startWin(const PayTableRowByCount& row, const SlotTile* tile, size_t winlineId,
                                            std::vector<WinData>& wins) const {
    WinData& win = wins.emplace_back();
    win.reward = row.reward;
    win.jackpot = row.jackpot;
    win.slotTile = tile;
    // A group rule needs a non-null tile by this point, as the group's name is read from it.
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

// The first row is the one with the largest count only while the rows keep the parser's order;
// nothing here sorts them.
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
