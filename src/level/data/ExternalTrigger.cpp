/*
 * Copies and moves of a trigger both clone its game mode properties, so two triggers never share
 * property objects, while the base part is copied or moved as usual.
 */
#include "level/data/ExternalTrigger.h"

#include <utility>

ExternalTrigger::ExternalTrigger(const ExternalTrigger& other) : AbstractTrigger(other) {
    gameModeProperties.addPropertyClones(other.gameModeProperties);
}

ExternalTrigger::ExternalTrigger(ExternalTrigger&& other) : AbstractTrigger(std::move(other)) {
    // The move above takes only the base part, so the other trigger's properties are still there
    // to clone.
    gameModeProperties.addPropertyClones(other.gameModeProperties);
}

ExternalTrigger& ExternalTrigger::operator=(const ExternalTrigger& other) {
    if (this != &other) {
        AbstractTrigger::operator=(other);
        // Emptied first because clones are added, not swapped in.
        gameModeProperties = GameModePropertyContainer();
        gameModeProperties.addPropertyClones(other.gameModeProperties);
    }
    return *this;
}

ExternalTrigger& ExternalTrigger::operator=(ExternalTrigger&& other) {
    if (this != &other) {
        AbstractTrigger::operator=(std::move(other));
        gameModeProperties = GameModePropertyContainer();
        gameModeProperties.addPropertyClones(other.gameModeProperties);
    }
    return *this;
}

ExternalTrigger::~ExternalTrigger() = default;
