#include "rewards/JackpotUtils.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Clock.h"

double JackpotUtils::getCurrentTimeInSeconds() { return static_cast<double>(engine::Clock::nowTime()); }

float JackpotUtils::getDistributionValueForMinute(float probability, int minute) {
    float sum = 0.0f;
    for (int k = 0; k < minute; ++k) {
        const float next = static_cast<float>(static_cast<double>(sum) + std::pow(static_cast<double>(probability), k + 2));
        if (next == sum) {
            break;  // the terms only shrink: the rest of the sum rounds away as this one did
        }
        sum = next;
    }
    return sum + probability;
}

float JackpotUtils::drawUnitFraction() {
    return static_cast<float>(lrand48()) * static_cast<float>(std::ldexp(1.0, -31));
}
