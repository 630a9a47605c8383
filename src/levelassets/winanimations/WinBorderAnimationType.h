#pragma once

#include <cstdint>

// How a code-drawn win border is drawn; written by its name in the win animations file.
enum class WinBorderAnimationType : uint8_t {
    Circular = 0,
};
