#include "spin/random/NumberUtils.h"

#include <cmath>
#include <random>

#include "spin/random/RandomDrawRecorder.h"
#include "spin/random/RandomNumberGenerator.h"

namespace {

// Created and seeded on first use.
std::mt19937& generator() {
    static std::mt19937 rng(RandomNumberGenerator::getDeviceSeed());
    return rng;
}

}  // namespace

template <>
int NumberUtils::getRandomNumber<int>(int min, int max) {
    const double unit = std::generate_canonical<double, 53>(generator());
    const double low = static_cast<double>(min);
    const double high = static_cast<double>(max);
    double value = low + (high - low) * unit;
    // Adding min can round a value just below max up to max; the excluded bound is the
    // contract callers index with.
    if (high > low && value >= high) {
        value = std::nextafter(high, low);
    }
    const int result = static_cast<int>(value);
    if (IRandomDrawRecorder* recorder = RandomNumberGenerator::getDrawRecorder()) {
        recorder->onRandomDraw(
            {RandomDraw::Source::NumberUtils, RandomDraw::Kind::Whole, low, high, static_cast<double>(result)});
    }
    return result;
}

void NumberUtils::seed(uint32_t value) { generator().seed(value); }

void NumberUtils::seedFromDevice() { generator().seed(RandomNumberGenerator::getDeviceSeed()); }
