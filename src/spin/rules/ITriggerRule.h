#pragma once

#include "level/GameModePropertyContainer.h"

// Decides whether a trigger fires on a spin outcome and what the triggered game mode receives.
// The grid evaluation (trigger data, tension, rig data) arrives with the spin evaluation code.
class ITriggerRule {
public:
    virtual ~ITriggerRule();

    // A new container of clones of the properties the rule's rows grant.
    virtual GameModePropertyContainer getGameModeProperties() const = 0;

protected:
    ITriggerRule() = default;
    ITriggerRule(const ITriggerRule&) = default;
    ITriggerRule& operator=(const ITriggerRule&) = default;
};
