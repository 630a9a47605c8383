/*
 * Holds one fixed number with no range and no random draw, so a clone or a reset ends up with
 * exactly the source's value.
 */
#pragma once

#include "level/modes/GameModeProperty.h"

// Experience multiplier of a game mode.
class XpMultiplierProperty : public GameModeProperty {
public:
    explicit XpMultiplierProperty(int value);

    std::shared_ptr<GameModeProperty> clone() const override;
    bool canResetFrom(const GameModeProperty& source) const override;
    void resetFrom(const GameModeProperty& source) override;

    int getValue() const { return m_value; }
    void setValue(int value);

private:
    int m_value;
};
