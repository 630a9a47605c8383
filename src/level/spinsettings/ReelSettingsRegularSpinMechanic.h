#pragma once

#include "level/spinsettings/ReelStopEffects.h"

// How the reels of the regular mechanic run and come to rest.
struct ReelSettingsRegularSpinMechanic {
    float speed = 3000.0f;    // points per second that a reel strip moves; > 0 and <= 10000
    float timeToStop = 0.5f;  // seconds a reel takes to come to rest; > 0 and <= 3
    ReelStopEffect stopEffect = ReelStopEffects::getDefaultStopEffect();
};
