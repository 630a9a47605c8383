#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "minigames/DuziZeviData.h"

namespace engine {
class Node;
}
class DuziZeviBonusGame;

// The entry of the card-flip bonus: its graphics folder for a level, the layer and a headless
// game. The simulation includes this header, so it names the layer without its view headers.
class DuziZeviGameHandler {
public:
    static constexpr const char* kResourceFolder = "ModuleDuziZeviResources";
    static constexpr const char* kSceneFile = "DuziZeviBonusGame.csb";

    // Start-up: the card-flip bonus needs nothing before its first game.
    static void initialize() {}

    // Adds the level's folder and the layer to `parent`, playing `data` (the built-in card sets
    // when empty); nothing is added when the layer cannot be made.
    static DuziZeviBonusGame* showDuziZeviBonusGame(engine::Node* parent, int64_t bet,
                                                    std::function<void(int64_t coins, int64_t gems)> callback,
                                                    int levelIndex, const DuziZeviData& data);
    // Uses the resolution folder chosen at launch.
    static void addSearchPath(int levelIndex);
    static void removeSearchPath();
    // (coins, gems) of one game played without a view.
    static std::pair<int64_t, int64_t> simulate(int64_t bet, const DuziZeviData& data);
};
