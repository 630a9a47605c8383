/*
 * Builds the transition for a trigger definition, filling its fields from the definition and from
 * the caller's tile id and priority.
 */
#include "spin/transitions/TriggerTransition.h"

#include "level/modes/GameMode.h"

TriggerTransition makeTriggerTransition(const AbstractTrigger& trigger, int tileId, int priority) {
    TriggerTransition transition;
    transition.gameMode = std::make_shared<GameMode>(trigger.changeGameModeTo);
    assignTriggerFields(transition, trigger, tileId, priority);
    return transition;
}

// Leaves gameMode as it was, so a transition filled again keeps the mode it already holds.
void assignTriggerFields(TriggerTransition& transition, const AbstractTrigger& trigger, int tileId, int priority) {
    transition.tileId = tileId;
    transition.priority = priority;
    transition.transitionType = trigger.transitionType;
    transition.rewardOptions = trigger.rewardOptions;
    transition.gameModeOptions = trigger.gameModeOptions;
    transition.genericTransitionJson = trigger.genericTransitionJson;
}
