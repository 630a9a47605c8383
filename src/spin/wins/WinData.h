#pragma once

#include <cstdint>
#include <string>

#include "spin/wins/TilePositionList.h"

struct SlotTile;

// One detected win. The credits are filled in by the win manager once every multiplier has
// been applied; until then winAmount is 0. A grid win of a win group and a win at an exact
// position carry no slot tile, so code that reads slotTile checks it first.
// WinManager::reset empties its jackpot record field by field: a new field is reset there too.
struct WinData {
    // Provided rather than implicit: `emplace_back()` would otherwise zero the whole record
    // (the positions' inline room included) before setting its fields, on every win found.
    WinData() noexcept {}

    int64_t winAmount = 0;      // credits won
    int64_t jackpotAmount = 0;  // credits of a jackpot, only on the win manager's jackpot record
    int reward = 0;             // pay factor, scaled by the multipliers as they apply
    int jackpot = 0;            // jackpot value of the pay-table row; 0: none
    int multiplier = 1;         // win-line multiplier applied; 1 when none
    const SlotTile* slotTile = nullptr;
    std::string groupName;      // the win group's name for a group win
    int winlineId = -1;         // -1: not bound to a win line
    TilePositionList tilePositions;  // matched positions, wilds included, in matching order
    int tileCount = 0;
};
