#pragma once

#include <memory>
#include <string>

#include "level/data/Trigger.h"
#include "level/modes/TransitionType.h"

class GameMode;

// One change of game mode waiting to be carried out, or being carried out. Filled by the trigger
// detector, the meter logic, external triggers and the default transition; a plain value, so
// copies share the game mode to start and the game-mode options list.
struct TriggerTransition {
    int tileId = -1;    // -1 for the default, external-trigger and meter transitions
    int priority = -1;  // -1 for the default and external-trigger transitions
    std::shared_ptr<GameMode> gameMode;
    TransitionType transitionType = TransitionType::Direct;
    Trigger::RewardOptions rewardOptions;
    Trigger::GameModeOptionsPtr gameModeOptions;
    std::string genericTransitionJson;
};

// A transition into a new game mode named after the definition's target, presented as the
// definition says. The mode starts without properties: the caller adds the clones of the ones
// that belong to the firing, so every firing gets a mode of its own.
TriggerTransition makeTriggerTransition(const AbstractTrigger& trigger, int tileId, int priority);
// Everything makeTriggerTransition sets but the game mode.
void assignTriggerFields(TriggerTransition& transition, const AbstractTrigger& trigger, int tileId, int priority);
