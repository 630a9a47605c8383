#pragma once

#include <string>

#include "levelassets/ReelBGAnimation.h"

// The reel background of one game mode.
struct GameModeViewData {
    std::string gameModeName;
    std::string reelBGImageName;
    ReelBGAnimation reelBGAnimation = ReelBGAnimation::None;
};
