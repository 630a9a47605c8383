#pragma once

#include <cstdint>

// Where a reel strip is in its spin. Row lookups are only allowed at rest.
enum class SpinLineStatus : uint8_t {
    Spinning = 0,       // moving; random tiles come in at the top
    StopRequested = 1,  // the outcome is appended; moving, no more random tiles
    Stopping = 2,       // the outcome is about to arrive; only moving and the arrival test
    Stopped = 3,        // at rest
};
