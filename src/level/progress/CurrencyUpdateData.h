#pragma once

// User data of "PLAYER_CREDITS_UPDATED" and "PLAYER_GEMS_UPDATED": how the top bar shows the change.
struct CurrencyUpdateData {
    bool animate = false;        // roll the counter up to the new value
    bool showParticles = false;  // play the counter's particle effect
};
