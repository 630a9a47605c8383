/*
 * Reads the cut-off ratio of the top k percent from a finished histogram.
 */
#include "spin/simulation/InversePercentile.h"

#include <cstdio>
#include <string>

#include "engine/base/Assert.h"

double inverseKthPercentile(const ExactHistogram<double>& sortedRatios, float k) {
    // Written as a negation so that NaN is rejected too.
    if (!(k > 0.0f && k < 100.0f)) {
        char text[64];
        std::snprintf(text, sizeof text, "percentage value %g is invalid", static_cast<double>(k));
        GAME_ASSERT(false, std::string(text));
    }
    GAME_ASSERT(sortedRatios.size() > 0, "sortedVector size should be greater than 0");
    const float n = static_cast<float>(sortedRatios.size());
    // For n = 200 and k = 10 this is 200 - 20 = 180, the lowest of the top 20 entries.
    long long index = static_cast<long long>(static_cast<unsigned long long>(n + k * n / -100.0f));
    if (index >= sortedRatios.size()) {
        index = sortedRatios.size() - 1;
    }
    return sortedRatios.at(index);
}
