#pragma once

#include <memory>

#include "spin/rules/ITriggerRule.h"
#include "spin/rules/TriggerPayTableRowPrecise.h"

class PreciseAlgorithm;

// Fires for the trigger tile at the exact position of its first row; further rows never fire.
// The rows keep their document order. It has no tension and cannot be rigged.
class TriggerRulePrecise : public ITriggerRule {
public:
    // Takes ownership of the algorithm.
    TriggerRulePrecise(const TriggerPayTablePreciseContainer& rows, PreciseAlgorithm* algorithm);
    ~TriggerRulePrecise() override;
    TriggerRulePrecise(const TriggerRulePrecise&) = delete;
    TriggerRulePrecise& operator=(const TriggerRulePrecise&) = delete;

    TriggerData getTriggerData(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines) const override;
    void fillTriggerData(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines,
                         TriggerData& data) const override;
    // The first row's place.
    bool getOnlyPlaceToFire(int& reel, int& row) const override;
    // Always -1.
    int getTensionPosition(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines) const override;
    GameModePropertyContainer getGameModeProperties() const override;
    // (-1, 0): nothing to rig.
    RigData getTriggerRigData(int tileId, const Winlines& winlines) const override;

    const TriggerPayTablePreciseContainer& getPayTable() const { return m_paytable; }

private:
    TriggerPayTablePreciseContainer m_paytable;
    std::unique_ptr<PreciseAlgorithm> m_algorithm;
};
