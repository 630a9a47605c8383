#pragma once

#include <cstdint>

// The bonus games' 48-bit draws (weighted selections, reel timing, click sounds): the sequence
// of lrand48, kept by nrand48 in a state of this thread's own instead of the C library's
// process-wide one. The state seeds itself once from engine::Random::deviceSeed() at its first
// draw, so two launches do not replay the same rewards; tests and the simulation seed it.
class BonusRandom {
public:
    BonusRandom() = delete;

    // As lrand48: 0 to 2^31 - 1.
    static long next();
    // A draw from 0 to count - 1 by the modulo of next(), as the bonus games draw; count > 0.
    static int32_t below(int32_t count);
    // As srand48: the same seed replays the same draws.
    static void seed(long value);
    // Forgets the state: the next draw seeds it from the device again.
    static void reset();
};
