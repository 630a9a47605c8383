#include "minigames/MiniGameRandom.h"

#include "engine/base/Random.h"
#include "spin/random/RandomNumberGenerator.h"

double SharedTwister::canonical() {
    if (!m_engine) {
        m_engine.emplace(engine::Random::deviceSeed());
    }
    return std::generate_canonical<double, 53>(*m_engine);
}

void SharedTwister::reset() {
    m_engine.reset();
}

double freshCanonical() {
    // The draw of a twister seeded for it alone, without building the twister's whole state.
    const auto [low, high] = random_detail::firstTwoOutputs(engine::Random::deviceSeed());
    return random_detail::canonicalOf(low, high);
}
