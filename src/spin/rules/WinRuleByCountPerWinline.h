#pragma once

#include <cstdint>
#include <memory>

#include "level/data/PayTableRowByCount.h"
#include "spin/algorithms/IWinlineAlgorithm.h"
#include "spin/rules/IWinRule.h"

class LeftToRightAlgorithm;
struct WinData;

// Pays by the number of matching tiles along each win line: at most one win per line, in
// win-line order. The rows are kept in the order given (the level parser sorts them largest
// count first). A group rule is one object shared by every tile of a win group; its wins carry
// the evaluating tile and the group's name.
class WinRuleByCountPerWinline : public IWinRule {
public:
    // Takes ownership of the algorithm.
    WinRuleByCountPerWinline(const PayTableByCount& rows, IWinlineAlgorithm* algorithm, bool isGroupRule);
    ~WinRuleByCountPerWinline() override;
    WinRuleByCountPerWinline(const WinRuleByCountPerWinline&) = delete;
    WinRuleByCountPerWinline& operator=(const WinRuleByCountPerWinline&) = delete;

    void appendWin(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines,
                   std::vector<WinData>& wins) const override;
    std::vector<int> getPayTableWinCounts() const override;
    int getFirstRewardInPayTable() const override;
    int getHighestRewardInPayTable() const override;
    int getTileCountForRiggingWin() const override;
    IWinlineAlgorithm& getAlgorithm() const override;

    const WinRuleByCountPerWinline* asLeftToRightLineRule() const override {
        return m_leftToRight != nullptr && !m_isGroupRule ? this : nullptr;
    }
    const WinRuleByCountPerWinline* asLeftToRightGroupLineRule() const override {
        return m_leftToRight != nullptr && m_isGroupRule ? this : nullptr;
    }
    // appendWin for a left-to-right rule, walking only the lines in the mask (bit i: line i).
    // Every line left out must have a first place on the grid showing neither the tile (for a
    // group rule: no tile of its group) nor a wild that stands in for it; such a line matches
    // nothing.
    void appendWinOnLines(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines, uint64_t lines,
                          std::vector<WinData>& wins) const;

    const PayTableByCount& getPayTable() const { return m_paytable; }
    bool isGroupRule() const { return m_isGroupRule; }

private:
    // The left-to-right evaluation of all lines, passing over lines that cannot match; false
    // when the grid or the lines are too large for it (the caller then walks every line).
    bool appendLeftToRightWins(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines,
                               std::vector<WinData>& wins) const;
    void appendLineWin(const SlotTile* tile, const SlotGrid& grid, const Winline& winline, size_t winlineId,
                       std::vector<WinData>& wins) const;
    // Records the win of the first `count` places of a line, matched left to right.
    void appendLeftToRightWin(const PayTableRowByCount& row, const SlotTile* tile, const Winline& winline,
                              size_t winlineId, size_t count, std::vector<WinData>& wins) const;
    WinData& startWin(const PayTableRowByCount& row, const SlotTile* tile, size_t winlineId,
                      std::vector<WinData>& wins) const;

    PayTableByCount m_paytable;
    std::unique_ptr<IWinlineAlgorithm> m_algorithm;
    // The algorithm when it matches left to right, whose lines are walked here directly.
    const LeftToRightAlgorithm* m_leftToRight;
    bool m_isGroupRule;
};
