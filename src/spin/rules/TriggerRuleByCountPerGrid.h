#pragma once

#include <memory>

#include "spin/rules/ITriggerRule.h"
#include "spin/rules/TriggerPayTableRowByCount.h"

class ScatterAlgorithm;

// Fires on enough of the trigger tile anywhere on the grid; rows are kept in the order given.
class TriggerRuleByCountPerGrid : public ITriggerRule {
public:
    // Takes ownership of the algorithm.
    TriggerRuleByCountPerGrid(const TriggerPayTableByCountContainer& rows, ScatterAlgorithm* algorithm);
    ~TriggerRuleByCountPerGrid() override;
    TriggerRuleByCountPerGrid(const TriggerRuleByCountPerGrid&) = delete;
    TriggerRuleByCountPerGrid& operator=(const TriggerRuleByCountPerGrid&) = delete;

    GameModePropertyContainer getGameModeProperties() const override;

    const TriggerPayTableByCountContainer& getPayTable() const { return m_paytable; }

private:
    TriggerPayTableByCountContainer m_paytable;
    std::unique_ptr<ScatterAlgorithm> m_algorithm;
};
