#include "spin/random/RandomNumberGenerator.h"

#include <cmath>
#include <random>

#include "spin/random/RandomDrawRecorder.h"

namespace random_detail {

thread_local constinit Mt19937 sharedEngine;
thread_local constinit IRandomDrawRecorder* drawRecorder = nullptr;

void Mt19937::seed(uint32_t value) {
    m_state[0] = value;
    for (size_t i = 1; i < kStateSize; ++i) {
        const uint32_t previous = m_state[i - 1];
        m_state[i] = 1812433253u * (previous ^ (previous >> 30)) + static_cast<uint32_t>(i);
    }
    m_index = kStateSize;
}

void Mt19937::refill() {
    if (m_index == kUnseeded) {
        seed(RandomNumberGenerator::getDeviceSeed());
    }
    constexpr size_t kShift = 397;
    constexpr uint32_t kUpper = 0x80000000u;
    constexpr uint32_t kLower = 0x7fffffffu;
    constexpr uint32_t kMatrix = 0x9908b0dfu;
    const auto mix = [](uint32_t current, uint32_t following, uint32_t shifted) {
        const uint32_t y = (current & kUpper) | (following & kLower);
        return shifted ^ (y >> 1) ^ ((y & 1u) != 0 ? kMatrix : 0u);
    };
    size_t k = 0;
    for (; k < kStateSize - kShift; ++k) {
        m_state[k] = mix(m_state[k], m_state[k + 1], m_state[k + kShift]);
    }
    for (; k < kStateSize - 1; ++k) {
        m_state[k] = mix(m_state[k], m_state[k + 1], m_state[k + kShift - kStateSize]);
    }
    m_state[kStateSize - 1] = mix(m_state[kStateSize - 1], m_state[0], m_state[kShift - 1]);
    for (size_t i = 0; i < kStateSize; ++i) {
        uint32_t z = m_state[i];
        z ^= z >> 11;
        z ^= (z << 7) & 0x9d2c5680u;
        z ^= (z << 15) & 0xefc60000u;
        z ^= z >> 18;
        m_output[i] = z;
    }
    m_index = 0;
}

void recordInteger(int min, int max, int value) {
    drawRecorder->onRandomDraw({RandomDraw::Source::Shared, RandomDraw::Kind::Integer, static_cast<double>(min),
                                static_cast<double>(max), static_cast<double>(value)});
}

void recordNumber(double min, double max, double value) {
    drawRecorder->onRandomDraw({RandomDraw::Source::Shared, RandomDraw::Kind::Number, min, max, value});
}

double largestBelowOne() { return std::nextafter(1.0, 0.0); }

double largestBelow(double max, double min) { return std::nextafter(max, min); }

}  // namespace random_detail

namespace {

std::function<uint32_t()>& deviceSeedSource() {
    thread_local std::function<uint32_t()> source;
    return source;
}

// Draw the load-time seed during static initialisation rather than on first use, so the moment
// of seeding does not depend on which spin happens to draw first.
[[maybe_unused]] const bool seededAtLoad = (random_detail::sharedEngine.isSeeded()
                                                ? true
                                                : (random_detail::sharedEngine.seed(RandomNumberGenerator::getDeviceSeed()),
                                                   true));

}  // namespace

void RandomNumberGenerator::seed(uint32_t value) { random_detail::sharedEngine.seed(value); }

void RandomNumberGenerator::seedFromDevice() { random_detail::sharedEngine.seed(getDeviceSeed()); }

uint32_t RandomNumberGenerator::getDeviceSeed() {
    if (const std::function<uint32_t()>& source = deviceSeedSource()) {
        return source();
    }
    std::random_device device("/dev/urandom");
    return static_cast<uint32_t>(device());
}

void RandomNumberGenerator::setDeviceSeedSource(std::function<uint32_t()> source) {
    deviceSeedSource() = std::move(source);
}

void RandomNumberGenerator::setDrawRecorder(IRandomDrawRecorder* recorder) { random_detail::drawRecorder = recorder; }

IRandomDrawRecorder* RandomNumberGenerator::getDrawRecorder() { return random_detail::drawRecorder; }
