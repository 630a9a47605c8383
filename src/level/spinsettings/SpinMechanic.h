#pragma once

#include <cstdint>

// How a game's reels move: regular spinning reels or cascading tiles.
enum class SpinMechanic : uint8_t { Regular = 0, Cascading = 1 };
