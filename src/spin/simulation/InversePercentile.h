#pragma once

#include "spin/simulation/ExactHistogram.h"

// The smallest win-to-bet ratio of the top k percent of winning spins: with n entries, the
// entry at index n + k * n / -100, computed in float and truncated. 0 < k < 100 and at least
// one entry; an index rounding up to n (k tiny against n) reads the largest entry.
double inverseKthPercentile(const ExactHistogram<double>& sortedRatios, float k);
