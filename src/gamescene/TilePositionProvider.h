#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "spin/TilePosition.h"

class SpinItem;
class SpinLine;
class StickyTileAndSpinItemPairData;

namespace engine {
class Node;
}

// Which spin item shows a grid position and where it is on screen: a stuck item over the reels
// when a sticky tile covers the position, else the reel's own item of that row. Holds the grid
// layer's pair data and spin line list by reference; owns nothing.
class TilePositionProvider {
public:
    TilePositionProvider(const StickyTileAndSpinItemPairData& stickyTileAndSpinItemPairData,
                         const std::vector<SpinLine*>& spinLines, const engine::Size& cellSize);

    // Never null: a position without an item stops.
    SpinItem* getSpinItemAtPosition(const TilePosition& position) const;
    engine::Vec2 getTileGlobalPosition(const TilePosition& position) const;
    // The item's place in the layer's space, moved to the centre of a tile of that many rows and
    // reels (items stand on the centre of their bottom-left cell).
    engine::Vec2 getPositionByAnimationLayer(const engine::Node* layer, const TilePosition& position, int heightInRows,
                                             int widthInReels) const;
    engine::Vec2 getLargeTilePositionShift(int heightInRows, int widthInReels) const;

private:
    const StickyTileAndSpinItemPairData& m_stickyTileAndSpinItemPairData;
    const std::vector<SpinLine*>& m_spinLines;
    engine::Size m_cellSize;
};
