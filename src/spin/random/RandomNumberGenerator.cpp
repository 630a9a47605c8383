#include "spin/random/RandomNumberGenerator.h"

#include <cmath>
#include <random>

#include "spin/random/RandomDrawRecorder.h"

namespace {

std::function<uint32_t()>& deviceSeedSource() {
    static std::function<uint32_t()> source;
    return source;
}

std::mt19937& generator() {
    static std::mt19937 rng(RandomNumberGenerator::getDeviceSeed());
    return rng;
}

// Draw the load-time seed during static initialisation rather than on first use, so the moment
// of seeding does not depend on which spin happens to draw first.
[[maybe_unused]] const bool seededAtLoad = (generator(), true);

IRandomDrawRecorder* drawRecorder = nullptr;

}  // namespace

int RandomNumberGenerator::getRandomInteger(int min, int max) {
    std::uniform_int_distribution<int> distribution(min, max);
    const int value = distribution(generator());
    if (drawRecorder != nullptr) {
        drawRecorder->onRandomDraw({RandomDraw::Source::Shared, RandomDraw::Kind::Integer, static_cast<double>(min),
                                    static_cast<double>(max), static_cast<double>(value)});
    }
    return value;
}

double RandomNumberGenerator::getRandomNumber(double min, double max) {
    const double unit = std::generate_canonical<double, 53>(generator());
    double value = min + (max - min) * unit;
    // Rounding can land exactly on max for unit values just below 1; callers index arrays with
    // the truncated result, so the open upper bound is kept without an extra draw.
    if (max > min && value >= max) {
        value = std::nextafter(max, min);
    }
    if (drawRecorder != nullptr) {
        drawRecorder->onRandomDraw({RandomDraw::Source::Shared, RandomDraw::Kind::Number, min, max, value});
    }
    return value;
}

void RandomNumberGenerator::seed(uint32_t value) { generator().seed(value); }

void RandomNumberGenerator::seedFromDevice() { generator().seed(getDeviceSeed()); }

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

void RandomNumberGenerator::setDrawRecorder(IRandomDrawRecorder* recorder) { drawRecorder = recorder; }

IRandomDrawRecorder* RandomNumberGenerator::getDrawRecorder() { return drawRecorder; }
