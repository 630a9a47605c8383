#pragma once

#include <cstdint>

// Where the whole reel grid is in a spin; the game scene spins, fast-stops or cancels by it.
enum class GridStatus : uint8_t {
    Spinning = 0,  // every reel moves; no stop has been ordered yet
    Stopping = 1,  // the stop sequence (regular or fast) runs
    Stopped = 2,   // every reel rests and the end of the spin has been announced
};
