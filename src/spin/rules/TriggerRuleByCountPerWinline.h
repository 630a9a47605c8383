#pragma once

#include <memory>

#include "spin/rules/ITriggerRule.h"
#include "spin/rules/TriggerPayTableRowByCount.h"

class IWinlineAlgorithm;

// Fires on enough of the trigger tile along one win line: only the line with the most matches
// can fire, one trigger per evaluation. The rows are kept in the order given; the level parser
// sorts them largest count first, which the row lookup relies on.
class TriggerRuleByCountPerWinline : public ITriggerRule {
public:
    // Takes ownership of the algorithm.
    TriggerRuleByCountPerWinline(const TriggerPayTableByCountContainer& rows, IWinlineAlgorithm* algorithm);
    ~TriggerRuleByCountPerWinline() override;
    TriggerRuleByCountPerWinline(const TriggerRuleByCountPerWinline&) = delete;
    TriggerRuleByCountPerWinline& operator=(const TriggerRuleByCountPerWinline&) = delete;

    // Never fires without win lines.
    TriggerData getTriggerData(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines) const override;
    int getTensionPosition(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines) const override;
    GameModePropertyContainer getGameModeProperties() const override;
    // The largest count of any row.
    RigData getTriggerRigData(int tileId, const Winlines& winlines) const override;

    // The win line with the most matched positions, the first on a tie; 0 without win lines.
    int getMaxMatchedWinLineId(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines) const;

    const TriggerPayTableByCountContainer& getPayTable() const { return m_paytable; }

private:
    TriggerPayTableByCountContainer m_paytable;
    std::unique_ptr<IWinlineAlgorithm> m_algorithm;
};
