#pragma once

#include <memory>

#include "level/PayTableRowPrecise.h"
#include "spin/rules/IWinRule.h"

class PreciseAlgorithm;

// Pays for the tile at exact grid positions; the rows keep their document order.
class WinRulePrecise : public IWinRule {
public:
    // Takes ownership of the algorithm.
    WinRulePrecise(const PayTablePrecise& rows, PreciseAlgorithm* algorithm);
    ~WinRulePrecise() override;
    WinRulePrecise(const WinRulePrecise&) = delete;
    WinRulePrecise& operator=(const WinRulePrecise&) = delete;

    int getHighestRewardInPayTable() const override;

    const PayTablePrecise& getPayTable() const { return m_paytable; }

private:
    PayTablePrecise m_paytable;
    std::unique_ptr<PreciseAlgorithm> m_algorithm;
};
