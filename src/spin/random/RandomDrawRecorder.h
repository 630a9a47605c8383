#pragma once

#include <cstdint>

// One draw from one of the spin engine's random sources, as seen by a recorder.
struct RandomDraw {
    enum class Source : uint8_t {
        Shared,       // RandomNumberGenerator
        NumberUtils,  // NumberUtils::getRandomNumber
    };
    enum class Kind : uint8_t {
        Integer,  // getRandomInteger: uniform over [min, max]
        Number,   // getRandomNumber over doubles: [min, max)
        Whole,    // NumberUtils::getRandomNumber<int>: [min, max), truncated
    };

    Source source;
    Kind kind;
    double min;
    double max;
    double result;
};

// Sees every draw while installed (RandomNumberGenerator::setDrawRecorder). Tests use it to pin
// the number and order of draws of each mechanic, which is what keeps seeded reports stable.
class IRandomDrawRecorder {
public:
    virtual ~IRandomDrawRecorder() = default;
    virtual void onRandomDraw(const RandomDraw& draw) = 0;
};
