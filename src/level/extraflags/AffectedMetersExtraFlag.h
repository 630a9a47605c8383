#pragma once

#include <vector>

#include "level/data/AffectedMeter.h"

// "AffectedMeters": the meters the tile moves, in document order.
struct AffectedMetersExtraFlag {
    std::vector<AffectedMeter> affectedMeters;
};
