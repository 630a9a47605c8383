#pragma once

// What the bonus wheel can do now, as the lobby's wheel button, the game-scene button and the
// wheel link read it (they branch on the integer values).
enum BonusWheelStatus : int {
    READY = 0,                   // a free spin is available (also before the first spin ever)
    COUNTDOWN = 1,               // the period runs; no speed-up can be offered
    COUNTDOWN_WITH_SPEEDUP = 2,  // the period runs and the speed-up offer may be made
    BUSY = 3,                    // a wheel action is in progress
};
