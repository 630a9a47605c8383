#pragma once

#include "level/extraflags/ExtraflagsContainer.h"
#include "level/data/SlotTile.h"

// A tile rigging can write into one place without breaking the grid's shape or rules: no
// stacking, nudging or mega flag, and not a wild.
inline bool isPlainOnePlaceTile(const SlotTile& tile) {
    const ExtraflagsContainer& flags = tile.extraFlags;
    return flags.stackedExtraFlag == nullptr && flags.stackedSingleExtraFlag == nullptr &&
           flags.classicNudgExtraFlag == nullptr && flags.megaExtraFlag == nullptr && !flags.isWild;
}
