#pragma once

#include <cstdint>

#include "minigames/PickAnObjectData.h"

// The entry of the pick-an-object bonus: its graphics folder for a level and a headless pick.
class BonusGamePickAnObjectHandler {
public:
    static constexpr const char* kResourceFolder = "ModulePickAnObjectResources";
    static constexpr const char* kSceneFile = "BonusGamePickAnObject.csb";

    // Uses the resolution folder chosen at launch.
    static void addSearchPath(int levelIndex);
    static void removeSearchPath();
    // The coins of one pick played without a view, at `bet` with the level's multipliers.
    static int64_t simulate(int64_t bet, const PickAnObjectData& data);
};
