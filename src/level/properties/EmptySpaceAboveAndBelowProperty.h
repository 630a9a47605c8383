#pragma once

#include "level/modes/GameModeProperty.h"

// Switches empty spaces between the tiles of a reel on or off for a game mode's grid.
class EmptySpaceAboveAndBelowProperty : public GameModeProperty {
public:
    explicit EmptySpaceAboveAndBelowProperty(bool value)
        : GameModeProperty(Type::EmptySpaceAboveAndBelow), m_value(value) {}

    std::shared_ptr<GameModeProperty> clone() const override;

    bool getValue() const { return m_value; }

private:
    bool m_value;
};
