#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// A grid's places read as bytes, each the index of the tile it shows (reel by reel, top to
// bottom), eight places a word: the win evaluation and the end-of-spin summary both ask these
// on every spin, and a place-by-place loop costs several times the word's few instructions.
namespace place_tile_bytes {

inline constexpr uint64_t kLowBytes = 0x0101010101010101ull;
inline constexpr uint64_t kHighBits = 0x8080808080808080ull;

// The top bit of each of the eight bytes at `bytes` that equals `index`.
inline uint64_t equalBytes(const uint8_t* bytes, uint8_t index) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the word's lowest");
    uint64_t word;
    std::memcpy(&word, bytes, sizeof(word));
    const uint64_t differs = word ^ (kLowBytes * index);
    // A byte's top bit is set where it differs from the index (no carry crosses bytes).
    const uint64_t nonZero = (((differs & ~kHighBits) + ~kHighBits) | differs) & kHighBits;
    return ~nonZero & kHighBits;
}

// How many bytes have their top bit set: the multiply sums them into the top byte (a count
// instruction is not part of the base instruction set the build targets).
inline size_t topBitCount(uint64_t topBits) { return static_cast<size_t>(((topBits >> 7) * kLowBytes) >> 56); }

// Byte k's top bit as bit k: each product term lands on its own bit, none carries.
inline uint64_t packedBits(uint64_t topBits) { return ((topBits >> 7) * 0x0102040810204080ull) >> 56; }

// How many of the `count` places show `index`. With eight places or more, the last word ends at
// the last place and leaves out the places already counted, so nothing past them is read.
inline size_t countShowing(const uint8_t* places, size_t count, uint8_t index) {
    size_t shown = 0;
    if (count < 8) {
        for (size_t place = 0; place < count; ++place) {
            shown += places[place] == index ? 1u : 0u;
        }
        return shown;
    }
    size_t place = 0;
    for (; place + 8 <= count; place += 8) {
        shown += topBitCount(equalBytes(places + place, index));
    }
    if (place < count) {
        const size_t skipped = place + 8 - count;
        shown += topBitCount(equalBytes(places + count - 8, index) >> (8 * skipped));
    }
    return shown;
}

// For at most 64 places: bit p set where place p shows `index`.
inline uint64_t placesShowing(const uint8_t* places, size_t count, uint8_t index) {
    uint64_t shown = 0;
    if (count < 8) {
        for (size_t place = 0; place < count; ++place) {
            shown |= uint64_t{places[place] == index ? 1u : 0u} << place;
        }
        return shown;
    }
    size_t place = 0;
    for (; place + 8 <= count; place += 8) {
        shown |= packedBits(equalBytes(places + place, index)) << place;
    }
    if (place < count) {
        shown |= packedBits(equalBytes(places + count - 8, index)) << (count - 8);
    }
    return shown;
}

}  // namespace place_tile_bytes
