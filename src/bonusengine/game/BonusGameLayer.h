#pragma once

#include "engine/scene/Layer.h"

// The layer of one generic bonus game over the slot: rounds, HUD and success popup, ending with
// the game's outcome handed to the caller. BonusGameHandler creates none; this is what its
// callers use of it.
class BonusGameLayer : public engine::Layer {
public:
    // Puts the layer over the slot through the placer and starts the game.
    virtual void show() = 0;
};
