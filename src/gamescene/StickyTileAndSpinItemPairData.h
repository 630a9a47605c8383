#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gamescene/StickyTileAndSpinItemPair.h"
#include "spin/TilePosition.h"

// Every sticky tile now shown by a stuck spin item, in the order they were added. Asked first
// when the item that shows a grid position is looked up.
class StickyTileAndSpinItemPairData {
public:
    using PairCallback = std::function<void(const StickyTileAndSpinItemPair&)>;

    bool isStickySlotTileFound(const std::shared_ptr<StickySlotTile>& stickySlotTile) const;
    void setStickyTileAndSpinItem(std::shared_ptr<StickySlotTile> stickySlotTile, SpinItem* spinItem);
    // Forgets the pair of that sticky tile (its tile expired); the later pairs move up.
    void removeStickySlotTile(const std::shared_ptr<StickySlotTile>& stickySlotTile);
    void iterateWith(const PairCallback& callback) const;

    bool isPositionCoveredByStuckSpinItem(const TilePosition& position) const;
    // The first pair on the position's reel whose rows row … row + height − 1 hold its row.
    const StickyTileAndSpinItemPair* findPairByTilePosition(const TilePosition& position) const;
    bool isPairFoundByTilePosition(const TilePosition& position) const;

    const std::vector<StickyTileAndSpinItemPair>& getPairs() const { return m_pairs; }

private:
    std::vector<StickyTileAndSpinItemPair> m_pairs;
};
