#pragma once

#include <string>

// One meter a tile moves when it lands, and by how much. The name is matched against the
// level's meters at spin time.
struct AffectedMeter {
    std::string meterName;
    int effectAmount = 0;
};
