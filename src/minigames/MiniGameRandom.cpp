#include "minigames/MiniGameRandom.h"

#include "engine/base/Random.h"

double SharedTwister::canonical() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_engine) {
        m_engine.emplace(engine::Random::deviceSeed());
    }
    return std::generate_canonical<double, 53>(*m_engine);
}

void SharedTwister::reset() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_engine.reset();
}

double freshCanonical() {
    std::mt19937 engine(engine::Random::deviceSeed());
    return std::generate_canonical<double, 53>(engine);
}
