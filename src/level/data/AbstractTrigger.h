#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/modes/GameModeProperty.h"
#include "level/modes/TransitionType.h"

// A change of game mode and how it is presented; shared by triggers, meter exit points and
// external triggers. Copies share the game-mode options list.
struct AbstractTrigger {
    // The prize choices of a hidden-selection transition.
    struct RewardOptions {
        GameModeProperty::Type type = GameModeProperty::Type::FreeSpinCount;
        std::vector<int> values;
    };
    // The game modes a pick-a-game-mode transition offers.
    using GameModeOptionsPtr = std::shared_ptr<std::vector<std::string>>;

    std::string changeGameModeTo;
    std::string genericTransitionJson;  // only for generic transitions
    TransitionType transitionType = TransitionType::Direct;
    RewardOptions rewardOptions;
    GameModeOptionsPtr gameModeOptions;
};
