#pragma once

#include <memory>

#include "spin/rules/ITriggerRule.h"
#include "spin/rules/TriggerPayTableRowByCount.h"

class ScatterAlgorithm;

// Fires on enough of the trigger tile anywhere on the grid. The rows are kept in the order
// given; the level parser sorts them largest count first, which the row lookup relies on.
class TriggerRuleByCountPerGrid : public ITriggerRule {
public:
    // Takes ownership of the algorithm.
    TriggerRuleByCountPerGrid(const TriggerPayTableByCountContainer& rows, ScatterAlgorithm* algorithm);
    ~TriggerRuleByCountPerGrid() override;
    TriggerRuleByCountPerGrid(const TriggerRuleByCountPerGrid&) = delete;
    TriggerRuleByCountPerGrid& operator=(const TriggerRuleByCountPerGrid&) = delete;

    TriggerData getTriggerData(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines) const override;
    void fillTriggerData(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines,
                         TriggerData& data) const override;
    // The smallest count of any row (at least one); none fires on a table without rows.
    size_t getFewestTilesToFire() const override;
    int getTensionPosition(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines) const override;
    GameModePropertyContainer getGameModeProperties() const override;
    // Just enough scatter tiles to fire: the smallest count of any row.
    RigData getTriggerRigData(int tileId, const Winlines& winlines) const override;

    const TriggerPayTableByCountContainer& getPayTable() const { return m_paytable; }

private:
    TriggerPayTableByCountContainer m_paytable;
    std::unique_ptr<ScatterAlgorithm> m_algorithm;
};
