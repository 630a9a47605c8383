#pragma once

#include <cstdint>

// The 48-bit linear congruential sequence of the C library's lrand48 and srand48, kept by its
// owner instead of in one process-wide state, so that simulations on several threads each
// replay their own draws. A fresh sequence starts where the C library's unseeded one does.
class Rand48 {
public:
    // As srand48: the high 32 bits of the state are the low 32 bits of the seed.
    void seed(long value) {
        m_state = (static_cast<uint64_t>(static_cast<uint32_t>(value)) << 16) | 0x330Eu;
    }
    // As lrand48: 0 to 2^31 - 1.
    long next() {
        m_state = (kMultiplier * m_state + kIncrement) & kMask;
        return static_cast<long>(m_state >> 17);
    }

private:
    static constexpr uint64_t kMultiplier = 0x5DEECE66Dull;
    static constexpr uint64_t kIncrement = 0xBull;
    static constexpr uint64_t kMask = (1ull << 48) - 1;

    uint64_t m_state = 0;
};
