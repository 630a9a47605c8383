#pragma once

#include <cstdint>

// What the player chose in the play-style popup.
enum class PlayerTypeChoice : uint8_t {
    Casual = 0,
    Casino = 1,
    None = 2,  // closed by the close button or the back key
};
