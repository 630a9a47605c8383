#include "spin/transitions/TriggerTransition.h"

#include "level/GameMode.h"

TriggerTransition makeTriggerTransition(const AbstractTrigger& trigger, int tileId, int priority) {
    TriggerTransition transition;
    transition.tileId = tileId;
    transition.priority = priority;
    transition.gameMode = std::make_shared<GameMode>(trigger.changeGameModeTo);
    transition.transitionType = trigger.transitionType;
    transition.rewardOptions = trigger.rewardOptions;
    transition.gameModeOptions = trigger.gameModeOptions;
    transition.genericTransitionJson = trigger.genericTransitionJson;
    return transition;
}
