#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "minigames/PickAnObjectData.h"

namespace engine {
class Node;
}
class BonusGamePickAnObject;

// The entry of the pick-an-object bonus: its graphics folder for a level, the layer and a
// headless pick. The layer is only declared here, so the simulation can play the headless pick
// without the view.
class BonusGamePickAnObjectHandler {
public:
    // The layer's own callback type: the coins and gems the pick pays.
    using Callback = std::function<void(int64_t coins, int64_t gems)>;

    static constexpr const char* kResourceFolder = "ModulePickAnObjectResources";
    static constexpr const char* kSceneFile = "BonusGamePickAnObject.csb";

    // Adds the level's folder, deals bet x multipliers (the built-in ones when empty) and adds
    // the layer to `parent`; nothing is added when the layer cannot be made.
    static BonusGamePickAnObject* showBonusGame(engine::Node* parent, int64_t bet,
                                                Callback callback, int levelIndex,
                                                const std::vector<float>& multipliers);
    // Uses the resolution folder chosen at launch.
    static void addSearchPath(int levelIndex);
    static void removeSearchPath();
    // The coins of one pick played without a view, at `bet` with the level's multipliers.
    static int64_t simulate(int64_t bet, const PickAnObjectData& data);
};
