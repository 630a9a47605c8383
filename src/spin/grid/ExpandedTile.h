#pragma once

#include <vector>

#include "spin/TilePosition.h"

struct SlotTile;

// One expansion of an expanding symbol over its reel: the expanding tile, the won position it
// expanded from, whether it is shown as single-tile expansions (a single-expanding tile, or an
// expansion that did not cover every other row of the reel), and the rows it overwrote in
// ascending order (never its own row).
class ExpandedTile {
public:
    ExpandedTile(const SlotTile* tile, const TilePosition& position, bool isSingle, std::vector<int> rows);

    const SlotTile* getTile() const { return m_tile; }
    const TilePosition& getPosition() const { return m_position; }
    bool isSingle() const { return m_isSingle; }
    const std::vector<int>& getRows() const { return m_rows; }

private:
    const SlotTile* m_tile;
    TilePosition m_position;
    bool m_isSingle;
    std::vector<int> m_rows;
};
