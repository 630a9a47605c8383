#pragma once

#include <vector>

#include "level/modes/GameModePropertyContainer.h"
#include "spin/TilePosition.h"

struct SlotTile;

// One evaluation of a trigger rule. When it did not fire, isTriggered is false and nothing else
// is set. The properties belong to the rule's row that fired and live as long as the rule.
struct TriggerData {
    bool isTriggered = false;
    const GameModePropertyContainer* gameModeProperties = nullptr;
    const SlotTile* slotTile = nullptr;
    int winlineId = -1;  // the line that fired for a per-win-line rule
    std::vector<TilePosition> tilePositions;

    // Back to an answer that fired nothing, keeping the position list's room for the next one.
    void clear() {
        isTriggered = false;
        gameModeProperties = nullptr;
        slotTile = nullptr;
        winlineId = -1;
        tilePositions.clear();
    }
};
