/*
 * Walks the current game mode's triggers, skips those whose tile is not plain, and asks the rule
 * of each remaining trigger for a candidate. Candidates with a tile count of 0 are dropped and the
 * rest are sorted by that count. The algorithm pointers inside the result are borrowed from the
 * rules, so the result must not outlive them.
 */
#include "spin/rigging/TriggerRigDataProvider.h"

#include <algorithm>

#include "level/modes/GameModeManager.h"
#include "level/data/SlotTile.h"
#include "level/data/Trigger.h"
#include "spin/rigging/RigTileRules.h"
#include "spin/rules/ITriggerRule.h"

TriggerRigDataProvider::TriggerRigDataProvider(const GameModeManager& gameModeManager)
    : m_gameModeManager(gameModeManager) {}

bool TriggerRigDataProvider::isUsableTileForTriggerRigging(int tileId) const {
    return isPlainOnePlaceTile(*m_gameModeManager.getSlotTileById(tileId));
}

bool TriggerRigDataProvider::compareByMinTileCountToRig(const RigData& lhs, const RigData& rhs) {
    return lhs.m_minTileCountToRig < rhs.m_minTileCountToRig;
}

std::vector<RigData> TriggerRigDataProvider::getRigDataContainer() const {
    const std::vector<Trigger>& triggers = m_gameModeManager.getCurrentTriggers();
    const Winlines& winlines = m_gameModeManager.getCurrentWinlines();
    std::vector<RigData> container;
    for (const Trigger& trigger : triggers) {
        if (!isUsableTileForTriggerRigging(trigger.tileId)) {
            continue;
        }
        RigData data = trigger.triggerRule->getTriggerRigData(trigger.tileId, winlines);
        // A rule answers 0 when it cannot be rigged; the precise rule does so with tile id -1,
        // which must not reach a rigger.
        if (data.m_minTileCountToRig != 0) {
            container.push_back(data);
        }
    }
    // The stable sort keeps trigger order among equal counts: 3, 5, 3 becomes the first 3, the
    // second 3, then 5.
    std::stable_sort(container.begin(), container.end(), compareByMinTileCountToRig);
    return container;
}
