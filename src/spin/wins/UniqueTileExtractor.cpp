#include "spin/wins/UniqueTileExtractor.h"

#include <algorithm>
#include <functional>

#include "level/data/SlotTile.h"
#include "spin/grid/SlotGrid.h"

const std::vector<const SlotTile*>& UniqueTileExtractor::extractUniqueTiles(const SlotGrid& grid,
                                                                            const std::vector<SlotTile>* tileSet) {
    const SlotTile* first = nullptr;
    const SlotTile* last = nullptr;
    size_t tileCount = 0;
    if (tileSet != nullptr && !tileSet->empty()) {
        first = tileSet->data();
        last = first + tileSet->size();
        tileCount = tileSet->size();
    }
    if (m_stampByTileIndex.size() < tileCount) {
        m_stampByTileIndex.resize(tileCount, 0);
    }
    if (++m_generation == 0) {
        std::fill(m_stampByTileIndex.begin(), m_stampByTileIndex.end(), 0);
        for (Hint& hint : m_hints) {
            hint = Hint();
        }
        m_generation = 1;
    }
    m_otherTiles.clear();

    const std::less<const SlotTile*> before;
    // Held in locals: a store into the stamps could otherwise be taken to change the members.
    const uint32_t generation = m_generation;
    uint32_t* const stamps = m_stampByTileIndex.data();
    const int reels = grid.getReelsCount();
    for (int reel = 0; reel < reels; ++reel) {
        for (const SlotTile* tile : grid.getReelTiles(reel)) {
            if (tile == nullptr) {
                continue;
            }
            if (first != nullptr && !before(tile, first) && before(tile, last)) {
                // Stamped without a branch on whether it was seen: which tile comes first is
                // random, so such a branch would mostly be mispredicted. Rubies are left out
                // when the stamps are read.
                stamps[tile - first] = generation;
            } else {
                // A tile met again in this call is recognised by its slot; the rest goes out of
                // line.
                const Hint& hint = m_hints[static_cast<uint32_t>(tile->id) % kHintCount];
                if (hint.generation != generation || hint.tile != tile) {
                    noteOtherTile(tile);
                }
            }
        }
    }

    m_uniqueTiles.clear();
    for (size_t index = 0; index < tileCount; ++index) {
        if (stamps[index] == generation && !first[index].extraFlags.rubyExtraFlag) {
            m_uniqueTiles.push_back(first + index);
        }
    }
    m_uniqueTiles.insert(m_uniqueTiles.end(), m_otherTiles.begin(), m_otherTiles.end());
    return m_uniqueTiles;
}

void UniqueTileExtractor::noteOtherTile(const SlotTile* tile) {
    // A slot per tile id (folded into the table) remembers the tile listed there in this call,
    // so a tile met again is recognised without searching the list; a second tile on the same
    // slot falls back to the search.
    Hint& hint = m_hints[static_cast<uint32_t>(tile->id) % kHintCount];
    if (hint.generation == m_generation && hint.tile == tile) {
        return;
    }
    if (tile->extraFlags.rubyExtraFlag) {
        return;
    }
    if (hint.generation != m_generation) {
        hint.generation = m_generation;
        hint.tile = tile;
        m_otherTiles.push_back(tile);
        return;
    }
    if (std::find(m_otherTiles.begin(), m_otherTiles.end(), tile) == m_otherTiles.end()) {
        m_otherTiles.push_back(tile);
    }
}
