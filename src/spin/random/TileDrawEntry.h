#pragma once

#include <cstddef>
#include <vector>

struct SlotTile;

// What a weighted draw reads of a tile of the current set, in one place (a draw is a chain of
// dependent reads; each one saved shortens it). Built by the tile generator at load.
struct TileDrawEntry {
    const SlotTile* tile = nullptr;
    size_t tileIndex = 0;  // the tile's place in the tile set the entry was built from
    const std::vector<int>* heights = nullptr;
    size_t heightCount = 0;
    int firstHeight = 1;
    bool isPlain = false;  // no mystery, multiplier or transformer flag: only the height is drawn
    bool isSplit = false;
    bool isMega = false;
    // Plain, no mega tile and a single height: the weighted draw and one height draw are all
    // it takes.
    bool isPlainOfOneHeight = false;
};
