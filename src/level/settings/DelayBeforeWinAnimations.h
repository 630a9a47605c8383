#pragma once

// How long the game waits before it presents the wins of a spin, and whether the player may skip it.
struct DelayBeforeWinAnimations {
    DelayBeforeWinAnimations(bool isCancelable, float duration);  // requires duration > 0

    bool isCancelable;
    float duration;  // seconds
};
