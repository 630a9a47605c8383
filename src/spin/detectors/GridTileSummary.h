#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "level/data/SlotTile.h"
#include "spin/grid/PlaceTileBytes.h"
#include "spin/grid/SlotGrid.h"

// Which tiles of the current game mode's tile set a grid shows, found in one walk over its
// places, so that the detectors run after a spin can tell at once that the grid holds no tile
// they look for and leave their own walks out. One tile from outside the set may be named as
// known too (the tile generator's empty place, which spaced reels show on every spin); any other
// tile from outside the set (or a set of more than 64 tiles) makes every question answer "may
// show".
class GridTileSummary {
public:
    static constexpr size_t kMaxTiles = 64;
    // The bit of the known tile from outside the set, for a set that leaves it free.
    static constexpr size_t kKnownOtherBit = kMaxTiles - 1;

    // Bit i for tile i of the set when the predicate holds for it, and kKnownOtherBit for the
    // known other tile when it holds for that one; 0 for a set too large.
    template <typename Predicate>
    static uint64_t maskOf(const std::vector<SlotTile>* tiles, Predicate&& predicate,
                           const SlotTile* knownOther = nullptr) {
        uint64_t mask = 0;
        if (tiles == nullptr || tiles->size() > kMaxTiles) {
            return mask;
        }
        for (size_t index = 0; index < tiles->size(); ++index) {
            if (predicate((*tiles)[index])) {
                mask |= uint64_t{1} << index;
            }
        }
        if (knownOther != nullptr && tiles->size() <= kKnownOtherBit && predicate(*knownOther)) {
            mask |= uint64_t{1} << kKnownOtherBit;
        }
        return mask;
    }

    void summarise(const SlotGrid& grid, const std::vector<SlotTile>* tiles, const SlotTile* knownOther = nullptr) {
        m_tiles = tiles;
        m_knownOther = knownOther;
        m_shown = 0;
        m_placeTiles = nullptr;
        m_showsOtherTiles = tiles == nullptr || tiles->size() > kMaxTiles;
        if (m_showsOtherTiles) {
            return;
        }
        const SlotTile* const first = tiles->data();
        const SlotTile* const end = first + tiles->size();
        // Null when the set leaves no bit for it: then it is any other tile.
        const SlotTile* const known = tiles->size() <= kKnownOtherBit ? knownOther : nullptr;
        const std::less<const SlotTile*> before;
        uint64_t shown = 0;
        bool other = false;
        const int reels = grid.getReelsCount();
        for (int reel = 0; reel < reels; ++reel) {
            const std::vector<const SlotTile*>& places = grid.getReelTiles(reel);
            const SlotTile* const* place = places.data();
            const SlotTile* const* const last = place + places.size();
            for (; place != last; ++place) {
                const SlotTile* tile = *place;
                if (!before(tile, first) && before(tile, end)) {
                    shown |= uint64_t{1} << (tile - first);
                } else if (tile == known && tile != nullptr) {
                    shown |= uint64_t{1} << kKnownOtherBit;
                } else {
                    other |= tile != nullptr;
                }
            }
        }
        m_shown = shown;
        m_showsOtherTiles = other;
    }

    // What summarise finds, from a walk made elsewhere: every place shows a tile of the set, these
    // ones (bit i for tile i); the known other tile is named as summarise names it. With
    // `placeTiles`, that walk's index of every place (`placeCount` of them, not owned: they must
    // outlive the questions asked), so that places can be counted.
    void setShown(const std::vector<SlotTile>* tiles, uint64_t shown, const SlotTile* knownOther = nullptr,
                  const uint8_t* placeTiles = nullptr, size_t placeCount = 0) {
        m_tiles = tiles;
        m_knownOther = knownOther;
        m_shown = shown;
        m_showsOtherTiles = tiles == nullptr || tiles->size() > kMaxTiles;
        m_placeTiles = m_showsOtherTiles ? nullptr : placeTiles;
        m_placeCount = placeCount;
    }

    // False only when no place of the summarised grid shows a tile of the mask.
    bool mayShow(uint64_t mask) const { return m_showsOtherTiles || (m_shown & mask) != 0; }
    // Whether the summary can count places: it was given every place's tile.
    bool countsPlaces() const { return m_placeTiles != nullptr; }
    // With countsPlaces: how many places show a tile of the mask (a mask holds one or two).
    size_t countPlaces(uint64_t mask) const {
        size_t count = 0;
        for (; mask != 0; mask &= mask - 1) {
            count += place_tile_bytes::countShowing(m_placeTiles, m_placeCount, tileOf(mask));
        }
        return count;
    }
    // With countsPlaces, for a grid of at most 64 places: bit p set where place p (reel by reel,
    // top to bottom) shows a tile of the mask.
    bool listsPlaces() const { return m_placeTiles != nullptr && m_placeCount <= 64; }
    uint64_t placesShowing(uint64_t mask) const {
        uint64_t places = 0;
        for (; mask != 0; mask &= mask - 1) {
            places |= place_tile_bytes::placesShowing(m_placeTiles, m_placeCount, tileOf(mask));
        }
        return places;
    }
    // The tile set the masks are taken from, and the known other tile.
    const std::vector<SlotTile>* getTiles() const { return m_tiles; }
    const SlotTile* getKnownOther() const { return m_knownOther; }

private:
    // The lowest tile of the mask.
    static uint8_t tileOf(uint64_t mask) { return static_cast<uint8_t>(__builtin_ctzll(mask)); }

    const std::vector<SlotTile>* m_tiles = nullptr;
    const SlotTile* m_knownOther = nullptr;
    uint64_t m_shown = 0;
    bool m_showsOtherTiles = true;
    const uint8_t* m_placeTiles = nullptr;
    size_t m_placeCount = 0;
};
