#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SlotTile;

// What a weighted draw reads of a tile of the current set, in one place (a draw is a chain of
// dependent reads; each one saved shortens it). Built by the tile generator at load.
struct TileDrawEntry {
    const SlotTile* tile = nullptr;
    size_t tileIndex = 0;  // the tile's place in the tile set the entry was built from
    const std::vector<int>* heights = nullptr;
    // 32 bits, so that the entry stays 40 bytes: a draw's index is scaled by its size.
    uint32_t heightCount = 0;
    int firstHeight = 1;
    bool isPlain = false;  // no mystery, multiplier or transformer flag: only the height is drawn
    bool isSplit = false;
    bool isMega = false;
    // Plain, no mega tile and a single height: the weighted draw and one height draw are all
    // it takes.
    bool isPlainOfOneHeight = false;
    // isPlainOfOneHeight with that height 1: a tile of one row and nothing else to draw.
    bool isPlainOfOneRow = false;
};

// A draw scales its index by the entry's size: 40 bytes take one address step fewer than 48.
static_assert(sizeof(void*) != 8 || sizeof(TileDrawEntry) == 40, "a draw entry should stay 40 bytes");
