#pragma once

#include <memory>

class SpinItem;
class StickySlotTile;

// A sticky tile of the spin engine and the stuck spin item that shows it over the reels.
struct StickyTileAndSpinItemPair {
    // The tile must carry the sticky flag and the item must show that very tile.
    StickyTileAndSpinItemPair(std::shared_ptr<StickySlotTile> stickySlotTile, SpinItem* spinItem);

    std::shared_ptr<StickySlotTile> m_stickySlotTile;
    SpinItem* m_spinItem;  // a child of the sticky tile container, not owned
};
