#include "bonusengine/random/BonusRandom.h"

#include <cstdlib>

#include "engine/base/Assert.h"
#include "engine/base/Random.h"

namespace {

struct State {
    unsigned short xsubi[3] = {0, 0, 0};
    bool seeded = false;
};

// One per thread: the game draws on the main thread only, and each simulation thread replays
// its own runs.
thread_local State t_state;

void seedState(State& state, long value) {
    // srand48's layout: 0x330E below the 32 bits of the seed.
    const auto bits = static_cast<uint32_t>(value);
    state.xsubi[0] = 0x330E;
    state.xsubi[1] = static_cast<unsigned short>(bits & 0xFFFFu);
    state.xsubi[2] = static_cast<unsigned short>(bits >> 16);
    state.seeded = true;
}

}  // namespace

long BonusRandom::next() {
    if (!t_state.seeded) {
        seedState(t_state, static_cast<long>(engine::Random::deviceSeed()));
    }
    return nrand48(t_state.xsubi);
}

int32_t BonusRandom::below(int32_t count) {
    GAME_ASSERT(count > 0, "A draw needs at least one value to draw from");
    return static_cast<int32_t>(next() % count);
}

void BonusRandom::seed(long value) { seedState(t_state, value); }

void BonusRandom::reset() { t_state = State{}; }
