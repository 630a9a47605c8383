#include "spin/random/NumberUtils.h"

#include <cmath>

#include "spin/random/RandomDrawRecorder.h"
#include "spin/random/RandomNumberGenerator.h"

namespace {

// One per thread, like the shared generator, and the same engine type (the standard sequence,
// with its refill done eight words at a time): seeded from the device on first use unless it
// was seeded before.
thread_local constinit random_detail::Mt19937 t_generator;

}  // namespace

template <>
int NumberUtils::getRandomNumber<int>(int min, int max) {
    const double unit = random_detail::canonical(t_generator);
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

void NumberUtils::seed(uint32_t value) { t_generator.seed(value); }

void NumberUtils::seedFromDevice() { NumberUtils::seed(RandomNumberGenerator::getDeviceSeed()); }
