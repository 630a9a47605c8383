#pragma once

#include <cstdint>
#include <vector>

class SlotGrid;
struct SlotTile;

// The distinct slot tiles on a grid, ruby tiles excluded (they never win or trigger). Their
// order decides the order in which rules are asked and so the order of wins before sorting; it
// must not depend on where the tiles happen to sit in memory. Tiles of the given tile set (the
// current game mode's) come first, by their index in the set; tiles from elsewhere follow in
// the order they are first met on the grid, reel by reel, top to bottom.
//
// The extractor keeps scratch storage between calls (a generation stamp per tile index), so
// extracting allocates nothing once warmed up; the result stays valid until the next call.
class UniqueTileExtractor {
public:
    const std::vector<const SlotTile*>& extractUniqueTiles(const SlotGrid& grid,
                                                           const std::vector<SlotTile>* tileSet = nullptr);

private:
    void noteOtherTile(const SlotTile* tile);

    struct Hint {
        const SlotTile* tile = nullptr;
        uint32_t generation = 0;
    };
    static constexpr uint32_t kHintCount = 64;

    std::vector<uint32_t> m_stampByTileIndex;
    uint32_t m_generation = 0;
    std::vector<const SlotTile*> m_otherTiles;
    Hint m_hints[kHintCount];
    std::vector<const SlotTile*> m_uniqueTiles;
};
