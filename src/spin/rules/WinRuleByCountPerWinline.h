#pragma once

#include <memory>

#include "level/PayTableRowByCount.h"
#include "spin/rules/IWinRule.h"

class IWinlineAlgorithm;

// Pays by the number of matching tiles along each win line. The rows are kept in the order
// given (the level parser sorts a tile's own table, largest count first). A group rule is one
// object shared by every tile of a win group; its wins carry the group's name.
class WinRuleByCountPerWinline : public IWinRule {
public:
    // Takes ownership of the algorithm.
    WinRuleByCountPerWinline(const PayTableByCount& rows, IWinlineAlgorithm* algorithm, bool isGroupRule);
    ~WinRuleByCountPerWinline() override;
    WinRuleByCountPerWinline(const WinRuleByCountPerWinline&) = delete;
    WinRuleByCountPerWinline& operator=(const WinRuleByCountPerWinline&) = delete;

    int getHighestRewardInPayTable() const override;

    const PayTableByCount& getPayTable() const { return m_paytable; }
    const IWinlineAlgorithm& getAlgorithm() const { return *m_algorithm; }
    bool isGroupRule() const { return m_isGroupRule; }

private:
    PayTableByCount m_paytable;
    std::unique_ptr<IWinlineAlgorithm> m_algorithm;
    bool m_isGroupRule;
};
