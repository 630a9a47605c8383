#pragma once

#include "level/data/AbstractTrigger.h"
#include "level/modes/GameModePropertyContainer.h"

// A change of game mode requested from outside a spin, with the properties its target game mode
// receives. Copies and moves get clones of the properties: a completed trigger handed to a game
// scene never shares a property object with the stored one.
struct ExternalTrigger : AbstractTrigger {
    ExternalTrigger() = default;
    ExternalTrigger(const ExternalTrigger& other);
    ExternalTrigger(ExternalTrigger&& other);
    ExternalTrigger& operator=(const ExternalTrigger& other);
    ExternalTrigger& operator=(ExternalTrigger&& other);
    ~ExternalTrigger();

    GameModePropertyContainer gameModeProperties;
};
