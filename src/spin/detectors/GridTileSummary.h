#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "level/data/SlotTile.h"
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
    // With countsPlaces: how many places show a tile of the mask.
    size_t countPlaces(uint64_t mask) const {
        size_t count = 0;
        if (m_placeCount < 8) {
            for (size_t place = 0; place < m_placeCount; ++place) {
                count += (mask >> m_placeTiles[place]) & 1u;
            }
            return count;
        }
        // Eight places a step, one tile of the mask at a time (a mask holds one or two): the
        // last step's eight end at the last place, its places already counted left out.
        for (; mask != 0; mask &= mask - 1) {
            const uint64_t pattern = static_cast<uint64_t>(__builtin_ctzll(mask)) * kLowBytes;
            size_t place = 0;
            for (; place + 8 <= m_placeCount; place += 8) {
                count += matchingBytes(m_placeTiles + place, pattern, 0);
            }
            if (place < m_placeCount) {
                count += matchingBytes(m_placeTiles + m_placeCount - 8, pattern, place + 8 - m_placeCount);
            }
        }
        return count;
    }
    // With countsPlaces, for a grid of at most 64 places: bit p set where place p (reel by reel,
    // top to bottom) shows a tile of the mask.
    bool listsPlaces() const { return m_placeTiles != nullptr && m_placeCount <= 64; }
    uint64_t placesShowing(uint64_t mask) const {
        uint64_t places = 0;
        if (m_placeCount < 8) {
            for (size_t place = 0; place < m_placeCount; ++place) {
                places |= ((mask >> m_placeTiles[place]) & 1u) << place;
            }
            return places;
        }
        // As countPlaces: eight places a step, the last step's eight ending at the last place.
        for (; mask != 0; mask &= mask - 1) {
            const uint64_t pattern = static_cast<uint64_t>(__builtin_ctzll(mask)) * kLowBytes;
            size_t place = 0;
            for (; place + 8 <= m_placeCount; place += 8) {
                places |= packedBits(equalBytes(m_placeTiles + place, pattern)) << place;
            }
            if (place < m_placeCount) {
                places |= packedBits(equalBytes(m_placeTiles + m_placeCount - 8, pattern)) << (m_placeCount - 8);
            }
        }
        return places;
    }
    // The tile set the masks are taken from, and the known other tile.
    const std::vector<SlotTile>* getTiles() const { return m_tiles; }
    const SlotTile* getKnownOther() const { return m_knownOther; }

private:
    static constexpr uint64_t kLowBytes = 0x0101010101010101ull;
    static constexpr uint64_t kHighBits = 0x8080808080808080ull;
    // The top bit of each of the eight bytes at `bytes` that equals the byte `pattern` repeats.
    static uint64_t equalBytes(const uint8_t* bytes, uint64_t pattern) {
        static_assert(std::endian::native == std::endian::little, "the first byte is the word's lowest");
        uint64_t word;
        std::memcpy(&word, bytes, sizeof(word));
        const uint64_t differs = word ^ pattern;
        // A byte's top bit is set where it differs from the pattern's (no carry crosses bytes).
        const uint64_t nonZero = (((differs & ~kHighBits) + ~kHighBits) | differs) & kHighBits;
        return ~nonZero & kHighBits;
    }
    // How many of the eight bytes at `bytes`, but for the first `skipped`, equal the byte that
    // `pattern` repeats.
    static size_t matchingBytes(const uint8_t* bytes, uint64_t pattern, size_t skipped) {
        const uint64_t equal = equalBytes(bytes, pattern) >> (8 * skipped) << (8 * skipped);
        return static_cast<size_t>(((equal >> 7) * kLowBytes) >> 56);
    }
    // Byte k's top bit as bit k: each product term lands on its own bit, none carries.
    static uint64_t packedBits(uint64_t topBits) { return ((topBits >> 7) * 0x0102040810204080ull) >> 56; }

    const std::vector<SlotTile>* m_tiles = nullptr;
    const SlotTile* m_knownOther = nullptr;
    uint64_t m_shown = 0;
    bool m_showsOtherTiles = true;
    const uint8_t* m_placeTiles = nullptr;
    size_t m_placeCount = 0;
};
