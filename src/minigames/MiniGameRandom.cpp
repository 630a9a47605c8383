#include "minigames/MiniGameRandom.h"

#include "engine/base/Random.h"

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
    std::mt19937 engine(engine::Random::deviceSeed());
    return std::generate_canonical<double, 53>(engine);
}
