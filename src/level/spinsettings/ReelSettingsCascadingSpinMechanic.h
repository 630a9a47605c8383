#pragma once

// How the reels of the cascading mechanic come to rest.
struct ReelSettingsCascadingSpinMechanic {
    float timeToStop = 0.5f;  // seconds; > 0 and <= 3
};
