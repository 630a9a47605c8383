#include "spin/wins/UniqueTileExtractor.h"

#include <algorithm>
#include <functional>

#include "level/SlotTile.h"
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
        m_generation = 1;
    }
    m_otherTiles.clear();

    const std::less<const SlotTile*> before;
    size_t found = 0;
    const int reels = grid.getReelsCount();
    for (int reel = 0; reel < reels; ++reel) {
        for (const SlotTile* tile : grid.getReelTiles(reel)) {
            if (tile == nullptr || tile->extraFlags.rubyExtraFlag) {
                continue;
            }
            if (first != nullptr && !before(tile, first) && before(tile, last)) {
                uint32_t& stamp = m_stampByTileIndex[static_cast<size_t>(tile - first)];
                if (stamp != m_generation) {
                    stamp = m_generation;
                    ++found;
                }
            } else if (std::find(m_otherTiles.begin(), m_otherTiles.end(), tile) == m_otherTiles.end()) {
                m_otherTiles.push_back(tile);
            }
        }
    }

    m_uniqueTiles.clear();
    for (size_t index = 0; index < tileCount && found > 0; ++index) {
        if (m_stampByTileIndex[index] == m_generation) {
            m_uniqueTiles.push_back(first + index);
            --found;
        }
    }
    m_uniqueTiles.insert(m_uniqueTiles.end(), m_otherTiles.begin(), m_otherTiles.end());
    return m_uniqueTiles;
}
