#pragma once

#include <cstdint>

// How a meter moves: a one-way meter fills from its start towards 100; a two-way meter starts
// inside the range and can run towards either end. A meter scene is two-way when its timeline
// has a "markerReset" animation.
enum class eMeterType : std::int8_t {
    unidirectional = 0,
    bidirectional = 1,
};
