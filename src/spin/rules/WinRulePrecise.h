#pragma once

#include <memory>

#include "level/data/PayTableRowPrecise.h"
#include "spin/algorithms/PreciseAlgorithm.h"
#include "spin/rules/IWinRule.h"

// Pays for the tile at one exact grid position: only the first row is evaluated; the others
// count only towards the highest reward. Its win is bound to no win line and carries no slot
// tile. The rows keep their document order.
class WinRulePrecise : public IWinRule {
public:
    // Takes ownership of the algorithm.
    WinRulePrecise(const PayTablePrecise& rows, PreciseAlgorithm* algorithm);
    ~WinRulePrecise() override;
    WinRulePrecise(const WinRulePrecise&) = delete;
    WinRulePrecise& operator=(const WinRulePrecise&) = delete;

    void appendWin(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines,
                   std::vector<WinData>& wins) const override;
    std::vector<int> getPayTableWinCounts() const override;
    int getFirstRewardInPayTable() const override;
    int getHighestRewardInPayTable() const override;
    int getTileCountForRiggingWin() const override;
    PreciseAlgorithm& getAlgorithm() const override;

    const PayTablePrecise& getPayTable() const { return m_paytable; }
    const WinRulePrecise* asPreciseRule() const override { return this; }

private:
    PayTablePrecise m_paytable;
    std::unique_ptr<PreciseAlgorithm> m_algorithm;
};
