#include "spin/rules/WinRulePrecise.h"

#include "engine/base/Assert.h"
#include "spin/algorithms/PreciseAlgorithm.h"
#include "spin/rules/HighestReward.h"

WinRulePrecise::WinRulePrecise(const PayTablePrecise& rows, PreciseAlgorithm* algorithm)
    : m_paytable(rows), m_algorithm(algorithm) {
    GAME_ASSERT(m_algorithm != nullptr, "m_algorithm should not be Null.");
}

WinRulePrecise::~WinRulePrecise() = default;

int WinRulePrecise::getHighestRewardInPayTable() const { return win_rule_detail::highestReward(m_paytable); }
