#pragma once

#include <memory>

#include "spin/rules/ITriggerRule.h"
#include "spin/rules/TriggerPayTableRowByCount.h"

class IWinlineAlgorithm;

// Fires on enough of the trigger tile along one win line; rows are kept in the order given.
class TriggerRuleByCountPerWinline : public ITriggerRule {
public:
    // Takes ownership of the algorithm.
    TriggerRuleByCountPerWinline(const TriggerPayTableByCountContainer& rows, IWinlineAlgorithm* algorithm);
    ~TriggerRuleByCountPerWinline() override;
    TriggerRuleByCountPerWinline(const TriggerRuleByCountPerWinline&) = delete;
    TriggerRuleByCountPerWinline& operator=(const TriggerRuleByCountPerWinline&) = delete;

    GameModePropertyContainer getGameModeProperties() const override;

    const TriggerPayTableByCountContainer& getPayTable() const { return m_paytable; }

private:
    TriggerPayTableByCountContainer m_paytable;
    std::unique_ptr<IWinlineAlgorithm> m_algorithm;
};
