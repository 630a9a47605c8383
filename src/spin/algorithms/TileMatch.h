#pragma once

#include "level/SlotTile.h"

namespace tile_match {

// Whether a grid tile is the rule's tile: the same entry of the tile set, or, in group mode,
// a tile of the same win group (both point to one shared group rule). A tile without a group
// never group-matches, not even itself.
inline bool isMatch(const SlotTile* gridTile, const SlotTile* tile, bool isGroupMatch) {
    if (gridTile == nullptr) {
        return false;
    }
    if (!isGroupMatch) {
        return gridTile == tile;
    }
    return gridTile->groupWinrule != nullptr && gridTile->groupWinrule == tile->groupWinrule;
}

// Whether a grid tile that does not match may stand in for the tile on a win line.
inline bool maySubstitute(const SlotTile* gridTile, const SlotTile* tile) {
    return gridTile != nullptr && gridTile->extraFlags.isWild && !tile->extraFlags.notSubstituteWild;
}

}  // namespace tile_match
