#pragma once

#include <memory>

#include "level/PayTableRowByCount.h"
#include "spin/rules/IWinRule.h"

class ScatterAlgorithm;

// Pays by the number of matching tiles anywhere on the grid (scatter pays).
class WinRuleByCountPerGrid : public IWinRule {
public:
    // Takes ownership of the algorithm.
    WinRuleByCountPerGrid(const PayTableByCount& rows, ScatterAlgorithm* algorithm, bool isGroupRule);
    ~WinRuleByCountPerGrid() override;
    WinRuleByCountPerGrid(const WinRuleByCountPerGrid&) = delete;
    WinRuleByCountPerGrid& operator=(const WinRuleByCountPerGrid&) = delete;

    int getHighestRewardInPayTable() const override;

    const PayTableByCount& getPayTable() const { return m_paytable; }
    bool isGroupRule() const { return m_isGroupRule; }

private:
    PayTableByCount m_paytable;
    std::unique_ptr<ScatterAlgorithm> m_algorithm;
    bool m_isGroupRule;
};
