#pragma once

#include <cstdint>

// How the reel background of a game mode is brought in.
enum class ReelBGAnimation : int32_t {
    None = 0,
    ScaleIn = 1,
};
