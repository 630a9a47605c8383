#pragma once

#include <cstdint>

// The code-drawn win borders the game knows. The name is also the border name a tile view gives
// to choose this border instead of a skeletal one.
enum class WinBorderAnimationId : uint8_t {
    MagicalLightning = 1,
};
