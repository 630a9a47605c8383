#pragma once

#include <cstdint>

// How one reel is nudged by one position. Up: the reel's symbols move up, the tile below the
// win line arrives on it. Down: they move down, the tile above arrives on it.
enum class ReelNudgeDirection : uint8_t {
    None = 0,
    Up = 1,
    Down = 2,
};
