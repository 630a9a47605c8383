#pragma once

#include <memory>

#include "spin/rules/ITriggerRule.h"
#include "spin/rules/TriggerPayTableRowPrecise.h"

class PreciseAlgorithm;

// Fires for the trigger tile at an exact grid position; rows keep their document order.
class TriggerRulePrecise : public ITriggerRule {
public:
    // Takes ownership of the algorithm.
    TriggerRulePrecise(const TriggerPayTablePreciseContainer& rows, PreciseAlgorithm* algorithm);
    ~TriggerRulePrecise() override;
    TriggerRulePrecise(const TriggerRulePrecise&) = delete;
    TriggerRulePrecise& operator=(const TriggerRulePrecise&) = delete;

    GameModePropertyContainer getGameModeProperties() const override;

    const TriggerPayTablePreciseContainer& getPayTable() const { return m_paytable; }

private:
    TriggerPayTablePreciseContainer m_paytable;
    std::unique_ptr<PreciseAlgorithm> m_algorithm;
};
