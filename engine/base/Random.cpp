#include "engine/base/Random.h"

#include <memory>

namespace engine {

namespace {

// One engine per thread: threads that run engines of their own (simulation runs) replay their
// own sequences.
std::unique_ptr<std::mt19937>& engineSlot() {
    thread_local std::unique_ptr<std::mt19937> engine;
    return engine;
}

// Per thread as well: each simulation thread replays the device seeds of its own run.
std::function<uint32_t()>& seedSourceSlot() {
    thread_local std::function<uint32_t()> source;
    return source;
}

}  // namespace

std::mt19937& Random::engine() {
    auto& slot = engineSlot();
    if (!slot) {
        slot = std::make_unique<std::mt19937>(deviceSeed());
    }
    return *slot;
}

int Random::randomInt(int min, int max) {
    std::uniform_int_distribution<int> distribution(min, max);
    return distribution(engine());
}

float Random::random01() {
    // generate_canonical can round up to 1.0 for float; keep the half-open promise.
    float value = std::generate_canonical<float, 24>(engine());
    return value < 1.0f ? value : 0.0f;
}

float Random::randomReal(float min, float max) {
    if (!(max > min)) {
        return min;
    }
    float value = min + (max - min) * random01();
    return value < max ? value : min;
}

void Random::seed(uint32_t seed) {
    auto& slot = engineSlot();
    if (!slot) {
        slot = std::make_unique<std::mt19937>(seed);
    } else {
        slot->seed(seed);
    }
}

uint32_t Random::deviceSeed() {
    if (seedSourceSlot()) {
        return seedSourceSlot()();
    }
    std::random_device device;
    return device();
}

void Random::setDeviceSeedSource(std::function<uint32_t()> source) { seedSourceSlot() = std::move(source); }

void Random::reset() { engineSlot().reset(); }

}  // namespace engine
