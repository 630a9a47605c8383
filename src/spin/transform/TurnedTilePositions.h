#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "spin/TilePosition.h"

// The positions one transformation turned, in the positions' order (row, then reel) and each
// once, as a sorted vector: a spin turns a handful of positions at most, and the vector keeps its
// room from spin to spin where a tree took a node from the heap for every turned position.
class TurnedTilePositions {
public:
    using const_iterator = std::vector<TilePosition>::const_iterator;

    void insert(const TilePosition& position) {
        const auto at = std::lower_bound(m_positions.begin(), m_positions.end(), position);
        if (at == m_positions.end() || *at != position) {
            m_positions.insert(at, position);
        }
    }
    void clear() { m_positions.clear(); }

    bool empty() const { return m_positions.empty(); }
    std::size_t size() const { return m_positions.size(); }
    std::size_t count(const TilePosition& position) const {
        return std::binary_search(m_positions.begin(), m_positions.end(), position) ? 1 : 0;
    }
    const_iterator begin() const { return m_positions.begin(); }
    const_iterator end() const { return m_positions.end(); }

private:
    std::vector<TilePosition> m_positions;
};
