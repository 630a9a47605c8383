#pragma once

#include <memory>

#include "level/data/PayTableRowByCount.h"
#include "spin/algorithms/ScatterAlgorithm.h"
#include "spin/rules/IWinRule.h"

// Pays by the number of matching tiles anywhere on the grid (scatter pays), with one win at
// most. The rows are kept in the order given; the level parser sorts them largest count first.
// A group rule's win names the group and carries no slot tile.
class WinRuleByCountPerGrid : public IWinRule {
public:
    // Takes ownership of the algorithm.
    WinRuleByCountPerGrid(const PayTableByCount& rows, ScatterAlgorithm* algorithm, bool isGroupRule);
    ~WinRuleByCountPerGrid() override;
    WinRuleByCountPerGrid(const WinRuleByCountPerGrid&) = delete;
    WinRuleByCountPerGrid& operator=(const WinRuleByCountPerGrid&) = delete;

    void appendWin(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines,
                   std::vector<WinData>& wins) const override;
    std::vector<int> getPayTableWinCounts() const override;
    int getFirstRewardInPayTable() const override;
    int getHighestRewardInPayTable() const override;
    int getTileCountForRiggingWin() const override;
    ScatterAlgorithm& getAlgorithm() const override;

    const WinRuleByCountPerGrid* asOwnScatterRule() const override { return m_isGroupRule ? nullptr : this; }

    const PayTableByCount& getPayTable() const { return m_paytable; }
    bool isGroupRule() const { return m_isGroupRule; }

private:
    PayTableByCount m_paytable;
    std::unique_ptr<ScatterAlgorithm> m_algorithm;
    bool m_isGroupRule;
};
