#pragma once

#include "level/modes/GameModeProperty.h"

// Switches cascades (won tiles pop, the tiles above drop) on or off for a game mode.
class PopAndDropProperty : public GameModeProperty {
public:
    explicit PopAndDropProperty(bool value) : GameModeProperty(Type::PopAndDrop), m_value(value) {}

    std::shared_ptr<GameModeProperty> clone() const override;

    bool getValue() const { return m_value; }

private:
    bool m_value;
};
