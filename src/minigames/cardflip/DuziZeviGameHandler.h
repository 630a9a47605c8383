#pragma once

#include <cstdint>
#include <utility>

#include "minigames/DuziZeviData.h"

// The entry of the card-flip bonus: its graphics folder for a level and a headless game.
class DuziZeviGameHandler {
public:
    static constexpr const char* kResourceFolder = "ModuleDuziZeviResources";
    static constexpr const char* kSceneFile = "DuziZeviBonusGame.csb";

    // Uses the resolution folder chosen at launch.
    static void addSearchPath(int levelIndex);
    static void removeSearchPath();
    // (coins, gems) of one game played without a view.
    static std::pair<int64_t, int64_t> simulate(int64_t bet, const DuziZeviData& data);
};
