#include "spin/rules/WinRuleByCountPerGrid.h"

#include "engine/base/Assert.h"
#include "spin/algorithms/ScatterAlgorithm.h"
#include "spin/rules/HighestReward.h"

WinRuleByCountPerGrid::WinRuleByCountPerGrid(const PayTableByCount& rows, ScatterAlgorithm* algorithm, bool isGroupRule)
    : m_paytable(rows), m_algorithm(algorithm), m_isGroupRule(isGroupRule) {
    GAME_ASSERT(m_algorithm != nullptr, "m_algorithm should not be Null.");
}

WinRuleByCountPerGrid::~WinRuleByCountPerGrid() = default;

int WinRuleByCountPerGrid::getHighestRewardInPayTable() const { return win_rule_detail::highestReward(m_paytable); }
