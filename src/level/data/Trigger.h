#pragma once

#include <memory>

#include "level/data/AbstractTrigger.h"

class ITriggerRule;

// One trigger of the level in one game mode where it is active.
struct Trigger : AbstractTrigger {
    int tileId = -1;
    int priority = -1;
    std::shared_ptr<ITriggerRule> triggerRule;  // owns its rows and its match algorithm
};
