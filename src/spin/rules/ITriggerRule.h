#pragma once

#include "level/modes/GameModePropertyContainer.h"
#include "level/data/Winlines.h"
#include "spin/rules/RigData.h"
#include "spin/rules/TriggerData.h"

class SlotGrid;
struct SlotTile;

// Decides whether a trigger fires on a spin outcome, where it comes within one tile of firing
// (tension), what the triggered game mode receives and how rigging can force it. Trigger rules
// always match by tile, never by win group. Rules are read-only after the level is built, but
// evaluations use the algorithm's member result lists, so two must not interleave on one rule.
class ITriggerRule {
public:
    virtual ~ITriggerRule();

    virtual TriggerData getTriggerData(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines) const = 0;
    // The same evaluation written into `data`, whose position list keeps its storage where the
    // rule can reuse it.
    virtual void fillTriggerData(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines,
                                 TriggerData& data) const {
        data = getTriggerData(tile, grid, winlines);
    }
    // The reel on which the k-th trigger tile lies, k being one fewer than the smallest count
    // (at least 1); -1 when there are not that many.
    // The fewest places that must show the rule's tile for it to fire on a grid; 0 when the
    // rule cannot tell from that count (it is always asked).
    virtual size_t getFewestTilesToFire() const { return 0; }
    // True, with the place, for a rule that fires only where that place shows the tile it is
    // handed; false when the rule may fire anywhere.
    virtual bool getOnlyPlaceToFire(int& /*reel*/, int& /*row*/) const { return false; }
    virtual int getTensionPosition(const SlotTile* tile, const SlotGrid& grid, const Winlines& winlines) const = 0;
    // A new container of clones of the properties the rule's rows grant.
    virtual GameModePropertyContainer getGameModeProperties() const = 0;
    virtual RigData getTriggerRigData(int tileId, const Winlines& winlines) const = 0;

protected:
    ITriggerRule() = default;
    ITriggerRule(const ITriggerRule&) = default;
    ITriggerRule& operator=(const ITriggerRule&) = default;
};
