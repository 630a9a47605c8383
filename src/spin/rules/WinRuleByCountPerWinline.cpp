#include "spin/rules/WinRuleByCountPerWinline.h"

#include "engine/base/Assert.h"
#include "spin/algorithms/IWinlineAlgorithm.h"
#include "spin/rules/HighestReward.h"

WinRuleByCountPerWinline::WinRuleByCountPerWinline(const PayTableByCount& rows, IWinlineAlgorithm* algorithm, bool isGroupRule)
    : m_paytable(rows), m_algorithm(algorithm), m_isGroupRule(isGroupRule) {
    GAME_ASSERT(m_algorithm != nullptr, "m_algorithm should not be Null.");
}

WinRuleByCountPerWinline::~WinRuleByCountPerWinline() = default;

int WinRuleByCountPerWinline::getHighestRewardInPayTable() const { return win_rule_detail::highestReward(m_paytable); }
