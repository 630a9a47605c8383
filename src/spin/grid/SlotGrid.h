#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Assert.h"
#include "spin/TilePosition.h"

struct SlotTile;

// The visible outcome: per reel, one slot tile per visible row (row 0 at the top). Win
// evaluation reads it; the simulation grid writes it.
class SlotGrid {
public:
    // One reel per entry, each with its row count and every place reset to null.
    void configure(const std::vector<int>* rowCountPerReel);

    int getMaxRows() const { return m_maxRows; }
    // Changes with every configure (0 before the first), so that a reader may keep what it
    // worked out from the grid's shape for as long as the id stays.
    uint64_t getShapeId() const { return m_shapeId; }
    int getReelsCount() const { return static_cast<int>(m_reels.size()); }
    // Read for every place of every spin, so kept inline.
    int getRowsCountForReel(int reelNumber) const {
        GAME_ASSERT(reelNumber >= 0, "Reel Number can't be negative");
        GAME_ASSERT(reelNumber < static_cast<int>(m_reels.size()), "Reel Number out of range");
        return static_cast<int>(m_reels[static_cast<size_t>(reelNumber)].size());
    }

    const SlotTile* getSlotTile(const TilePosition& position) const {
        checkPosition(position);
        return m_reels[static_cast<size_t>(position.reel)][static_cast<size_t>(position.row)];
    }
    // One reel's places, row 0 first, without the checks of getSlotTile: for loops that visit
    // many places already known to be on the grid (the reel must be below getReelsCount()).
    const std::vector<const SlotTile*>& getReelTiles(int reel) const { return m_reels[static_cast<size_t>(reel)]; }
    // Appends the position of every place whose tile (never null) satisfies the predicate, reel
    // by reel and top to bottom. Counts and places are read once: the list may not alias them,
    // but the compiler cannot tell.
    template <typename Predicate>
    void appendPositionsWhere(Predicate&& predicate, std::vector<TilePosition>& positions) const {
        const size_t reels = m_reels.size();
        for (size_t reel = 0; reel < reels; ++reel) {
            const SlotTile* const* const places = m_reels[reel].data();
            const size_t rows = m_reels[reel].size();
            for (size_t row = 0; row < rows; ++row) {
                const SlotTile* tile = places[row];
                if (tile != nullptr && predicate(*tile)) {
                    positions.emplace_back(static_cast<int>(reel), static_cast<int>(row));
                }
            }
        }
    }
    // The positions of the places whose bits are set, place p being the p-th of the grid reel by
    // reel and top to bottom (the order appendPositionsWhere finds them in), for a grid of at
    // most 64 places.
    void appendPositionsOfPlaces(uint64_t places, std::vector<TilePosition>& positions) const {
        if (m_uniformRows != 0) {
            // Every reel as tall: a place's reel and row are its quotient and remainder, the
            // quotient taken by a multiply (a division waits some 25 cycles).
            for (; places != 0; places &= places - 1) {
                const auto place = static_cast<uint32_t>(__builtin_ctzll(places));
                const uint32_t reel = (place * m_uniformRowsReciprocal) >> kReciprocalShift;
                positions.emplace_back(static_cast<int>(reel), static_cast<int>(place - reel * m_uniformRows));
            }
            return;
        }
        size_t reel = 0;
        size_t reelStart = 0;
        size_t reelEnd = places != 0 ? m_reels[0].size() : 0;
        for (; places != 0; places &= places - 1) {
            const auto place = static_cast<size_t>(__builtin_ctzll(places));
            while (place >= reelEnd) {
                reelStart = reelEnd;
                reelEnd += m_reels[++reel].size();
            }
            positions.emplace_back(static_cast<int>(reel), static_cast<int>(place - reelStart));
        }
    }
    // One reel's places for writing, row 0 first, unchecked: for the grid generation that fills
    // every place of a reel it has just matched against getRowsCountForReel.
    const SlotTile** getReelPlaces(int reel) { return m_reels[static_cast<size_t>(reel)].data(); }
    void setSlotTile(const SlotTile* slotTile, const TilePosition& position) {
        setSlotTile(slotTile, position.reel, position.row);
    }
    void setSlotTile(const SlotTile* slotTile, int reel, int row) {
        checkPlace(reel, row);
        m_reels[static_cast<size_t>(reel)][static_cast<size_t>(row)] = slotTile;
    }

private:
    void checkPosition(const TilePosition& position) const { checkPlace(position.reel, position.row); }
    void checkPlace(int reelIndex, int rowIndex) const {
        GAME_ASSERT(reelIndex >= 0, "Reel Index can't be negative");
        GAME_ASSERT(reelIndex < static_cast<int>(m_reels.size()), "Reel Index out of range");
        GAME_ASSERT(rowIndex >= 0, "Row can't be negative");
        GAME_ASSERT(rowIndex < static_cast<int>(m_reels[static_cast<size_t>(reelIndex)].size()),
                    "Row Index out of range");
    }

    std::vector<std::vector<const SlotTile*>> m_reels;
    int m_maxRows = -1;
    // The reels' one row count when every reel has it (and it is not 0), else 0, and the
    // multiplier that divides a place index below 64 by it exactly: floor(2^16 / rows) + 1 errs by
    // less than 64 / 2^16, below the 1 / rows that would change a quotient, for rows up to 64 (a
    // grid of at most 64 places).
    static constexpr uint32_t kReciprocalShift = 16;
    uint32_t m_uniformRows = 0;
    uint32_t m_uniformRowsReciprocal = 0;
    uint64_t m_shapeId = 0;
};
