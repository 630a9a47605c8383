#pragma once

namespace engine {

// Key codes as the device reports them. Only the back key has a name the game relies on;
// every other code passes through as its number.
enum class KeyCode : int {
    None = 0,
    Back = 6,  // the device back key; Escape on the desktop host
};

}  // namespace engine
