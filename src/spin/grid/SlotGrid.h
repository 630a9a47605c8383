#pragma once

#include <cstddef>
#include <vector>

struct SlotTile;
struct TilePosition;

// The visible outcome: per reel, one slot tile per visible row (row 0 at the top). Win
// evaluation reads it; the simulation grid writes it.
class SlotGrid {
public:
    // One reel per entry, each with its row count and every place reset to null.
    void configure(const std::vector<int>* rowCountPerReel);

    int getMaxRows() const { return m_maxRows; }
    int getReelsCount() const { return static_cast<int>(m_reels.size()); }
    int getRowsCountForReel(int reelNumber) const;

    const SlotTile* getSlotTile(const TilePosition& position) const;
    // One reel's places, row 0 first, without the checks of getSlotTile: for loops that visit
    // many places already known to be on the grid (the reel must be below getReelsCount()).
    const std::vector<const SlotTile*>& getReelTiles(int reel) const { return m_reels[static_cast<size_t>(reel)]; }
    void setSlotTile(const SlotTile* slotTile, const TilePosition& position);

private:
    void checkPosition(const TilePosition& position) const;

    std::vector<std::vector<const SlotTile*>> m_reels;
    int m_maxRows = -1;
};
