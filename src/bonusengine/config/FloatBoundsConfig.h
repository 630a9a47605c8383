#pragma once

// A lower and an upper bound read as one value ("spin_duration": 2) or as [min, max].
struct FloatBoundsConfig {
    float min = 0.0f;
    float max = 0.0f;
};
