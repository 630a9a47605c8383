#pragma once

#include <cstdint>

// The player's class, which selects the game's generosity: first-time and casual players may get
// rigged spins and the level's reward multiplier; casino players never do.
enum class PlayerType : uint8_t {
    FTUX = 0,  // first-time user experience
    CASUAL = 1,
    CASINO = 2,
};
