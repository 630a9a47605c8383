#pragma once

#include <cstdint>

// What a spin's outcome is rigged to contain. The values are part of the spin input.
enum class RigType : uint8_t {
    NONE = 0,
    TRIGGER = 1,  // configuration name "Trigger"
    WIN = 2,      // configuration name "Win"
};
